// A program that starts the kept office, prints the office's process group and waits to be killed:
// the test of what becomes of the office when its program is killed.
#include "output/spreadsheetengine.h"

#include <QCoreApplication>

#include <cstdio>
#include <unistd.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    pid_t office = 0;
    varnok::output::withSpreadsheetEngine(varnok::output::EngineSettings::defaults(),
                                          [&](varnok::output::ExcelSession &session) {
                                              office = session.officeProcess();
                                          });
    std::printf("%d\n", int(office));
    std::fflush(stdout);
    for (;;)
        ::pause();
}
