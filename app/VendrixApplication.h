#pragma once

#include <QApplication>

namespace vx::app {

// The application object: an exception that leaves an event handler is
// handed to the exception log instead of ending the program; a refused
// right is shown to the user instead.
class VendrixApplication final : public QApplication
{
public:
    VendrixApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace vx::app
