#pragma once

#include "sales/cash/comandas/TDMComanda.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace vx {
class Session;
class TDM;
}

namespace vx::sales {

// What the printouts show of the shop and its settings.
struct DadosDaLoja
{
    QString fantasia, endereco, numemp, bairro, cidEmit, ufemp, foneemp;
    bool controlaSaidaDaComanda = false;  // the company controls the dispatch of tabs
    int CODCONS = 0;                      // the walk-in consumer
    bool PDVMODOFICHA = false;            // the company works with numbered tickets
};

// How a printout on the station's receipt printer ends.
enum class FimDaImpressao {
    CorteParcial,           // the tab slips
    CorteParcialEEscW,      // the condensed dispatch
    EscW,                   // the normal dispatch (a delivery block cuts by its own tag)
};

// The station's receipt printer, set up from the terminal's settings.
class IImpressoraDaEstacao
{
public:
    virtual ~IImpressoraDaEstacao() = default;
    // The lines in the tag language, then two fed lines, then the end given.
    // vx::Error when the printer fails.
    virtual void Imprimir(const QStringList &linhas, FimDaImpressao fim) = 0;
};

// The receipt printer of this terminal ("<exe>.ini" [CONFIG] and cfl.sys).
class ImpressoraDaEstacao final : public IImpressoraDaEstacao
{
public:
    void Imprimir(const QStringList &linhas, FimDaImpressao fim) override;
};

// A tab item as the printouts list it.
struct ItemImpresso
{
    qint64 autocod = 0;
    int cditem = 0;
};

// One slip of the tab printout: a product group's unprinted items.
struct SlipDaComanda
{
    GrupoParaImprimir grupo;
    QStringList linhas;
    QList<ItemImpresso> itens;
};

// The tab printout's slips, one per group with a separation printer.
QList<SlipDaComanda> SlipsDaComanda(Session &session, const Comanda &comanda, const QDateTime &agora);

// imprime: each slip on the station's printer; its items are marked printed
// once it has printed, so a printer that fails leaves them for the next time.
// Returns the number of slips printed.
int ImprimirComanda(Session &session, const Comanda &comanda, IImpressoraDaEstacao &impressora,
                    const QDateTime &agora);

// The dispatch printout of a tab (condensed: 64 columns; normal: 48), from
// the refreshed tab, its customer and its items; empty when it has no items.
QStringList TextoDaSaida(Session &session, const ComandaAtualizada &comanda, const ClienteDaEntrega &cliente,
                         const DadosDaLoja &loja, bool condensado, const QDateTime &agora);

// DarSaidaNaComanda / DarSaidaNaComandaImpressaoNormal: refreshes the tab
// and prints its dispatch printout; false when there was nothing to print.
bool DarSaidaNaComanda(Session &session, const Comanda &comanda, const DadosDaLoja &loja, bool condensado,
                       IImpressoraDaEstacao &impressora, const QDateTime &agora);

// One separation list of a sale and the printer (or text file) it goes to.
struct ListaDeSeparacao
{
    QString impressora;
    QStringList linhas;
};
QList<ListaDeSeparacao> ListasDeSeparacao(Session &session, qint64 nrven, int cdemp, const DadosDaLoja &loja,
                                          const QDateTime &agora);
// imprimePedidoSeparacao: every list, cleaned for the printers, to its
// printer through the data module's text printing (a ".txt", ".log" or
// ".prn" name gets a plain copy, any other is the receipt printer's port).
// A sale without such lists touches no printer. vx::Error when one fails.
void imprimePedidoSeparacao(Session &session, qint64 nrven, int cdemp, const DadosDaLoja &loja, TDM &dm,
                            const QDateTime &agora);

// The text broken into lines of at most `largura` characters at blanks, each
// with the tags and the prefix (blanks in its place from the second line on).
QStringList QuebrarTexto(const QString &texto, int largura, const QString &prefixo, const QString &abre,
                         const QString &fecha);
// The continuation line of a text whose first line took `primeira`
// characters: when the next character is a blank, a blank and the trimmed
// `comBranco` characters after it; otherwise the trimmed `semBranco`
// characters from there. What is longer still is not printed.
QString Continuacao(const QString &texto, int primeira, int comBranco, int semBranco);

} // namespace vx::sales
