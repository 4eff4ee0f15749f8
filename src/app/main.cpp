// Entry point of the `holdout` command line.
#include <cstdio>
int main() {
    std::puts("holdout " HOLDOUT_VERSION);
    return 0;
}
