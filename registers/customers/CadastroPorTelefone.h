#pragma once

#include <QDateTime>
#include <QString>

namespace vx {
class Session;
}

namespace vx::registers {

// The customer of a phone order as the quick registration edits it, with
// its social-network record (t_redesoccli).
struct ClienteRapido
{
    int CDCLI = 0;
    int CDEMP = 0;
    QString DECLI, TIPOCLI = QStringLiteral("F"), CNPJ_CPFCLI, INSC_RGCLI;
    QString DDDCLI, FONECLI;
    QString CEPCLI, ESTCLI, CIDCLI, BAICLI, ENDCLI, NUMCLI, COMPCLI, EMAILCLI;
    QString observacao;        // PREFCLI, else OBSCLI1, when read; OBSCLI3 when written
    QString UFEMISRG_IE, ORGAOEMISRG;
    // The social-network record.
    int autocodRedes = 0;
    QString INSTAGRAM, FACEBOOK;
    int DIA = 0, MES = 0;
};

// The customer of a code with the social-network record of that code; an
// empty record (code 0) when there is none.
ClienteRapido LerClienteRapido(Session &session, int cdcli);

// Who saves and when.
struct AutorDoCadastro
{
    QString usuario;
    int empresa = 0;
    QString computador, ip;
    QDateTime agora;
    int CODCONS = 0;  // the walk-in consumer is never updated here
};

// Confirmar of the quick registration, in one transaction: a new customer
// is inserted with the values typed only (its code read back from the
// insert), an existing one updated by its code with only the columns the
// dialog edits, and the social-network record of that code inserted or
// updated. Refused with the dialog's messages (vx::Error) when the
// telephone or a mandatory field is missing; nothing is written then.
// Returns the customer as stored; the walk-in consumer (`autor.CODCONS`) is
// never written, and comes back with the values typed, for this order only.
ClienteRapido GravarClienteRapido(Session &session, const ClienteRapido &cliente, bool inserindo,
                                  const QString &telefoneDigitado, const AutorDoCadastro &autor);

} // namespace vx::registers
