#pragma once
// Widgets are private to their windows; tests find them by object name.

#include <QObject>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace zentora::testing {

template <class T>
T* Child(const QObject& parent, const char* name, Qt::FindChildOptions options = Qt::FindChildrenRecursively)
{
    T* child = parent.findChild<T*>(QString::fromLatin1(name), options);
    if (!child) {
        // A missing widget is a broken test set-up, not a failed expectation.
        std::fprintf(stderr, "no child named %s of the wanted type\n", name);
        std::abort();
    }
    return child;
}

}  // namespace zentora::testing
