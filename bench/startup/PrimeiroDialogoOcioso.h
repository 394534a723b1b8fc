#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace vx::bench {

// Ends the program as soon as its first dialog is shown and the event loop
// has nothing left to do for it (a zero timer fires after the show's own
// events): that is the moment a person could type. Prints the dialog's class
// and ends at once, skipping every destructor, so that what is timed is the
// start alone. Installed by a Q_COREAPP_STARTUP_FUNCTION of the program's own
// main, before anything the program shows.
class PrimeiroDialogoOcioso final : public QObject
{
public:
    using QObject::QObject;

    static void Instalar() { qApp->installEventFilter(new PrimeiroDialogoOcioso(qApp)); }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (!m_visto && evento->type() == QEvent::Show && objeto->isWidgetType()) {
            if (auto *dialogo = qobject_cast<QDialog *>(objeto); dialogo && dialogo->isWindow()) {
                m_visto = true;
                const QByteArray classe = dialogo->metaObject()->className();
                QTimer::singleShot(0, [classe] {
                    std::printf("%s\n", classe.constData());
                    std::fflush(stdout);
                    _exit(0);
                });
            }
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    bool m_visto = false;
};

} // namespace vx::bench
