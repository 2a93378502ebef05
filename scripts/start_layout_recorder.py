# Run by gdb from scripts/record-start-layout: starts the program, notes
# every function of it that runs, from its first instruction until nothing
# new has run for a while (the main menu is drawn and waits for a key), and
# writes the linker script that lays the code sections of those functions
# out together at the head of the program's code (the README's "The
# start's budget" says why).
#
# From the environment, taken out of the program's own before it starts:
#   START_LAYOUT_SCRIPT    the linker script to write
#   START_LAYOUT_INPUTS    a file naming the objects and archives the
#                          program is linked from, one a line
import os
import re
import signal
import subprocess
import threading
import time

import gdb

QUIET_SECONDS = 2.0

script_path = os.environ['START_LAYOUT_SCRIPT']
with open(os.environ['START_LAYOUT_INPUTS']) as listed:
    inputs = listed.read().splitlines()
# The program starts with the environment the start benchmark gives it;
# gdb would add the terminal's size.
for variable in ('START_LAYOUT_SCRIPT', 'START_LAYOUT_INPUTS', 'LINES', 'COLUMNS'):
    gdb.execute('unset environment ' + variable)

binary = os.path.realpath(gdb.current_progspace().filename)

# The program's functions by their address in the file; aliases (the
# constructors of a class, say) share one.
names_at = {}
for line in subprocess.run(['nm', '--defined-only', binary], capture_output=True, text=True,
                           check=True).stdout.splitlines():
    fields = line.split()
    if len(fields) == 3 and fields[1] in 'tTwW':
        names_at.setdefault(int(fields[0], 16), []).append(fields[2])


# The code section each function stands in, in the objects the link takes
# it from. With -ffunction-sections a function F has a section of its own,
# .text.F, or .text.unlikely.F when the compiler found all of it unlikely to
# run; the part of F it split off as rarely run (F.cold) stands in
# .text.unlikely.F, and a thunk stands in the section of its function.
def code_sections(inputs):
    sections_of = {}
    section_names = {}
    listing = subprocess.run(['readelf', '-SsW'] + inputs, capture_output=True, text=True,
                             check=True).stdout
    for line in listing.splitlines():
        if line.startswith('File: '):
            section_names = {}
            continue
        header = re.match(r'\s*\[\s*(\d+)\] (\S+)', line)
        if header:
            section_names[header.group(1)] = header.group(2)
            continue
        fields = line.split()
        if len(fields) == 8 and fields[3] == 'FUNC' and fields[6].isdigit():
            section = section_names.get(fields[6], '')
            if section.startswith('.text.'):
                sections_of.setdefault(fields[7], set()).add(section)
    return sections_of


sections_of = code_sections(inputs)

first_calls = []
last_call = [time.monotonic()]


class FirstCall(gdb.Breakpoint):
    """Notes the function's first call and lets it run on."""

    def __init__(self, address, offset):
        super().__init__('*0x%x' % address, internal=True)
        self.offset = offset

    def stop(self):
        first_calls.append(self.offset)
        last_call[0] = time.monotonic()
        self.enabled = False
        return False


gdb.execute('starti')
load_address = None
for line in gdb.execute('info proc mappings', to_string=True).splitlines():
    fields = line.split()
    if fields and fields[-1] == binary:
        load_address = int(fields[0], 16)
        break
if load_address is None:
    raise gdb.GdbError('the program is not mapped: ' + binary)
for offset in names_at:
    FirstCall(load_address + offset, offset)

program = gdb.selected_inferior().pid


def interrupt_when_quiet():
    while time.monotonic() - last_call[0] < QUIET_SECONDS:
        time.sleep(0.1)
    try:
        os.kill(program, signal.SIGINT)
    except ProcessLookupError:
        pass


threading.Thread(target=interrupt_when_quiet, daemon=True).start()
gdb.execute('continue')
# A program that ended by itself did not reach its main menu (a refused
# start): what it ran is not the start's.
if not gdb.selected_inferior().pid:
    raise gdb.GdbError('the program ended before its main menu waited for a key')
gdb.execute('kill')


# The code sections of the functions that ran, in the order of their first
# calls. The start's fixed part (the C runtime's entry, the constructors,
# main) is matched by the script's own patterns; the C runtime's objects
# have no section for each function to name.
recorded = []
for offset in first_calls:
    for name in names_at[offset]:
        for section in sorted(sections_of.get(name, ())):
            if not section.startswith('.text.startup') and section not in recorded:
                recorded.append(section)

with open(script_path, 'w') as script:
    script.write('''\
/* The code the program runs from its start to the drawn main menu, laid out
   together at the head of its code, so that the start maps as few pages of
   the program as it can (the README's "The start's budget" says why). The
   list is written by scripts/record-start-layout (make start-layout) from a
   run of the program on the benchmarks' full data set; a function it does
   not name stays with the rest of the code. */
SECTIONS
{
  .text.start :
  {
    /* The C runtime's entry and what runs before main, main among it. */
    *crt1.o(.text)
    *crtbegin*.o(.text)
    *(.text.startup .text.startup.*)
    /* The functions the start runs, in the order of their first calls. */
''')
    for section in recorded:
        script.write('    *(%s)\n' % section)
    script.write('''\
  }
}
INSERT BEFORE .text;
''')
print('start layout: %d functions ran, %d code sections recorded' % (len(first_calls), len(recorded)))
