#include "platform/terminal/terminal_host.h"
