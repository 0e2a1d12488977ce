#pragma once

#include <unistd.h>

#include <QObject>

namespace meta_object_code_tests {

// A signal that exists only where the system's headers define two macros (one from the general header folder,
// one from the architecture's): moc must read the class as the compiler does.
#if defined(_POSIX_VERSION) && defined(_POSIX_THREADS)
#define META_OBJECT_CODE_TESTS_POSIX_THREADS 1
#endif

class SystemGuardedSignal : public QObject {
  Q_OBJECT

public:
#ifdef META_OBJECT_CODE_TESTS_POSIX_THREADS
  static constexpr bool declared = true;
#else
  static constexpr bool declared = false;
#endif

signals:
#ifdef META_OBJECT_CODE_TESTS_POSIX_THREADS
  void threadsAvailable();
#endif
};

} // namespace meta_object_code_tests
