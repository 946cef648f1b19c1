#pragma once
// The lobby library's named lock over a platform mutex, and the list and map guarded by one.
#include <pthread.h>

#include <list>
#include <map>
#include <string>

class Mutex {
 public:
  explicit Mutex(const std::string& name = "Noname mutex");
  virtual ~Mutex();
  Mutex(const Mutex&) = delete;
  Mutex& operator=(const Mutex&) = delete;

  // A failure is reported and the caller goes on as if the lock had been taken or given up.
  void lock();
  void unlock();
  const std::string& name() const { return _name; }

 private:
  std::string _name;
  pthread_mutex_t _mutex;
};

// A list whose users take its lock around every use.
template <class T>
class ThreadSafeList : public std::list<T>, public Mutex {
 public:
  ThreadSafeList() : Mutex("ThreadSafeList Mutex") {}
};

// A multimap whose users take its lock around every use.
template <class K, class V>
class ThreadSafeMultiMap : public std::multimap<K, V>, public Mutex {
 public:
  ThreadSafeMultiMap() : Mutex("ThreadSafeMultiMap Mutex") {}
};
