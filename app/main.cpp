/*
 * Hands the process arguments to App::Run and returns its exit code.
 */
#include "App.h"

int main(int argc, char** argv) {
    app::App app;
    return app.Run(argc, argv);
}
