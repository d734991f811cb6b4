// The benchmark's process floor: a C++ program that loads the same runtime
// libraries as the door and ends at once.
#include <string>

int main(int argc, char** argv) {
  std::string name(argc > 0 ? argv[0] : "");
  return name.empty() ? 1 : 0;
}
