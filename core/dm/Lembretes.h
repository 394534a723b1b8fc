#pragma once

#include "core/db/ConnectionInfo.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QThread>

#include <memory>

namespace vx {

class Session;

// One row per reminder: scheduled time, customer name, subject, customer
// phone (the main form's Matrix).
using TMatrizDeLembretes = QList<QStringList>;

// Desktop notifications (the original's toast messages); the program's
// own shows them as messages of its tray icon (app/NotificadorDaBandeja.h).
class INotificadorDesktop
{
public:
    virtual ~INotificadorDesktop() = default;
    virtual void Notificar(const QString &titulo, const QString &texto) = 0;
};

// The call-backs due in one minute for one user.
class TDMNotificaWin10
{
public:
    // Customer calls (t_ligcli) of `operador` (as operator or user) with the
    // call-back on `Data` at `hora` ("HH:MM"), ordered by time. The matrix is
    // filled only when something is found; returns how many.
    static int ChecaHorario(Session &conexao, const QString &operador, const QString &hora, const QDate &Data,
                            TMatrizDeLembretes &Matrix);
};

// One check on a thread of its own with its own connection; the matrix
// leaves by the Concluido signal (queued to the receiver's thread), and the
// notifier, when given, is called from the receiver's side.
class TH_NotificaWin10 : public QThread
{
    Q_OBJECT
public:
    TH_NotificaWin10(TVendrixDbConnectionInfo conexao, QString usuario, QObject *parent = nullptr);

signals:
    void Concluido(const QList<QStringList> &Matrix);

protected:
    void run() override;

private:
    TVendrixDbConnectionInfo m_conexao;
    QString m_usuario;
};

// Shows each reminder of the matrix as a desktop notification.
void NotificarLembretes(INotificadorDesktop &notificador, const TMatrizDeLembretes &Matrix);

} // namespace vx
