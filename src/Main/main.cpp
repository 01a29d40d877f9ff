// quarn /f=PATH: shows the test held in one test file.

#include "Main/ProgramRun.h"
#include "Main/QuarnApplication.h"

int main(int argc, char** argv)
{
    QuarnApplication lApplication(argc, argv);
    return quarn::runProgram();
}
