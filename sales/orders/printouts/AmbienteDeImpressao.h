#pragma once

#include "core/util/Currency.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace vx {
class IImpressaoDoDM;
namespace shell {
class IContextoDoMenu;
class IPortaDeImpressao;
}
}

namespace vx::sales::impressos {

// What the printouts read of the logged session: the company logged in
// (not necessarily the order's), the settings row, the user, the terminal's
// print mode and station setting, the clock and the terminal's address.
struct AmbienteDeImpressao
{
    QString modo;              // the terminal's print mode
    bool condensado = false;   // the station prints its 40-column texts condensed
    int empresa = 0;           // the logged company
    int matriz = 0;            // the head office
    QString impmpnopv, verprcmp, represn, destimed, tporcemp, tipoemp, pedcados, impexped, impimedi, stimpexp, impreqentlojas, consultarfone;
    QString usuario;           // the logged user's code
    int codcons = 0;           // the walk-in consumer
    QString codcautela, itemcomple, mostraprcdesc, ordsepreg, impsomentereq, impdeprem, mensfinalped;
    int diasvalorc = 0;
    QString nomeDoSistema = QStringLiteral("Vendrix");
    QDateTime agora;           // the terminal's clock
    QDateTime agoraDoServidor; // the database server's clock (separation and exchange footers); unset: asked of the server
    QString ip;                // the terminal's IPv4 address
    // The order screen's note of a discount a supervisor released while the
    // order was checked ("DESCONTO LIBERADO POR " and the supervisor), empty
    // when none was; the pre-sale prints it.
    QString descricaoAnterior;
    // The order screen's IPI, ICMS, PIS and COFINS percentage edits as typed
    // (four texts) when that screen prints the order it has just recorded:
    // the representative's pre-sale shows each tax note by them and the
    // weight with two decimals. Empty otherwise.
    QStringList percentuaisDaTela;

    bool itemComplemento() const { return itemcomple.trimmed().toUpper() == u"S"; }
    bool imprimeMateriaPrima() const { return impmpnopv.trimmed().toUpper() == u"S"; }
};

// The session as the main form holds it; the clock of the context and this
// terminal's address. The station setting and the print mode come from the
// terminal's files.
AmbienteDeImpressao AmbienteDoMenu(shell::IContextoDoMenu &contexto, const QString &modo);

// Where the printouts go: the print dialog (the user picks the printer; true
// when it printed), the receipt-printer routine for tagged text at a port,
// the ports for raw text, and the message box for a failed printer.
struct Destinos
{
    std::function<bool(const QStringList &linhas, const QString &titulo)> dialogo;
    IImpressaoDoDM *cupom = nullptr;
    shell::IPortaDeImpressao *porta = nullptr;
    std::function<void(const QString &mensagem)> aviso;
    // MensagemSimNao (true for "Sim"), and the desktop's viewer for a report
    // file (which says where the file is when no viewer takes it).
    std::function<bool(const QString &pergunta)> pergunta;
    std::function<void(const QString &arquivo)> abrir;
    // Records a sale's payment receipt on the session's connection (the order
    // screen's): customer code and name, date, document number, the first,
    // second and third references, company, customer company, user, amount;
    // the receipt's number.
    std::function<int(const QString &cdcli, const QString &decli, const QDateTime &data, const QString &cnpjcpf,
                      const QString &ref1, const QString &ref2, const QString &ref3, const QString &cdemp,
                      const QString &empcli, const QString &cdusu, Currency valor)>
        recibo;
};

// The main form's destinations: its print dialog and port, the standard
// message boxes and the desktop's viewer (no receipt printer, no receipt).
Destinos DestinosDoMenu(shell::IContextoDoMenu &contexto);

} // namespace vx::sales::impressos
