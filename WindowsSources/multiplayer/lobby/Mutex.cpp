// The lobby library's named lock.
#include "multiplayer/lobby/Mutex.h"

#include "multiplayer/lobby/LobbyErr.h"

// Wraps a pthread mutex and hands each failed call to _Err, with no exception or result for the
// caller. The mutex has default attributes, so a thread that already holds it must not lock it
// again.
Mutex::Mutex(const std::string& name) : _name(name) {
  if (pthread_mutex_init(&_mutex, nullptr) != 0)
    _Err("pthread_mutex_init( &_mutex, NULL ) failed", "Unknown method", __FILE__, __LINE__);
}

Mutex::~Mutex() {
  if (pthread_mutex_destroy(&_mutex) != 0)
    _Err("pthread_mutex_destroy( &_mutex ) failed. ", "Unknown method", __FILE__, __LINE__);
}

void Mutex::lock() {
  if (pthread_mutex_lock(&_mutex) != 0)
    _Err("pthread_mutex_lock( &_mutex ) failed.", "Unknown method", __FILE__, __LINE__);
}

void Mutex::unlock() {
  if (pthread_mutex_unlock(&_mutex) != 0)
    _Err("Releasemutex(_mutex) failed. ", "Unknown method", __FILE__, __LINE__);
}
