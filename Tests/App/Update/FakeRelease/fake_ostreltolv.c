/* The application of a test release: started with --after-update it writes its version into the file named
 * by OSTREL_FAKE_MARKER. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv)
{
  const char* marker = getenv("OSTREL_FAKE_MARKER");
  for (int i = 1; i < argc; ++i) {
    if (strcmp(argv[i], "--after-update") == 0 && marker) {
      FILE* file = fopen(marker, "w");
      if (!file)
        return 1;
      fputs(FAKE_RELEASE_VERSION, file);
      fclose(file);
    }
  }
  return 0;
}
