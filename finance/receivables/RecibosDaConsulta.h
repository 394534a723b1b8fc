#pragma once

#include "core/dm/EnviadorDeEmail.h"
#include "core/util/Setting.h"
#include "finance/receivables/ConsultaDeReceber.h"

#include <QList>

namespace vx {
class TT_RECIBO;
}

namespace vx::finance {

// The mail of the receipt run, each setting declared once: the outgoing
// server ("host" or "host:porta", port 587 when none), the default sender
// and its password (a secret), and an extra CA that signs the server.
class ConfiguracaoDoEmailDeRecibos
{
public:
    enum Key { SmtpServidorPadrao, EmailEnvioPadrao, SenhaEmailEnvioPadrao, CaDoServidor };
    static const Setting &declaration(Key key);
    static const QList<Setting> &declarations();
};

// "JOSE DA SI(MAR-2025).PDF": the first 10 characters of the name, the
// due month's first three letters and the year. Characters a file name may
// not hold ("/", "\", ":" and the like) become "_", so a name never leaves
// the folder "Recibos".
QString NomeDoArquivoDoRecibo(const QString &decli, const QDate &vencimento);
// "REF PAGAMENTO TITULO NR. 123/1  DO MÊS DE MAR/2025".
QString ReferenciaDoRecibo(int nrtit, int seqtit, const QDate &vencimento);
// "JAN", "FEV", "MAR" …
QString MesAbreviado(int mes);

// The receipt record of a listed title.
void PreencherReciboDoTitulo(TT_RECIBO &recibo, const LinhaDaConsulta &linha, int cdemp, int empcad,
                             const QString &usuario, const QDate &hoje);

// The sender of the run: the company's own account when it has a password,
// else the default sender of the settings.
struct RemetenteDoRecibo
{
    QString login, senha;
    bool daEmpresa = false;
};
RemetenteDoRecibo RemetentePadrao(const QString &emailemp, const QString &senhaDaEmpresa);
// The account the message goes out through: the login and password given,
// the default server, STARTTLS on port 587 unless the server names another.
TEmail ContaDeEnvio(const RemetenteDoRecibo &remetente);

// The message of one receipt.
MensagemDeEmail MensagemDoRecibo(const LinhaDaConsulta &linha, const QString &apelido, const QString &deemp,
                                 const QString &produto, const QString &login, const QString &anexo);

} // namespace vx::finance
