#pragma once
// Tests reach a window's widgets by their object names, as the window's user
// sees them, not through its members.

#include <QObject>
#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>

namespace zentora::testing {

// The child of parent with that type and object name. A missing one fails the
// test and stops the program there: every step after it would use a null.
template <class W>
W* Child(const QObject* parent, const QString& name, Qt::FindChildOptions options = Qt::FindChildrenRecursively)
{
    W* child = parent->findChild<W*>(name, options);
    if (!child) {
        ADD_FAILURE() << "no " << W::staticMetaObject.className() << " named \"" << name.toStdString() << "\" in "
                      << parent->objectName().toStdString();
        std::abort();
    }
    return child;
}

template <class W>
W* Child(const QObject& parent, const char* name, Qt::FindChildOptions options = Qt::FindChildrenRecursively)
{
    return Child<W>(&parent, QString::fromLatin1(name), options);
}

}  // namespace zentora::testing
