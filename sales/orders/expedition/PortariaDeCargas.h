#pragma once

#include "core/util/Currency.h"
#include "sales/orders/expedition/CargasDeEntrega.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace vx {
class Session;
}

namespace vx::sales::expedicao {

// A load at the gate ("Autorização de Entregas"): the stored row with its
// vehicle and people, and the corrections typed on screen.
struct RomaneioNaPortaria
{
    int cdrom = 0, cdemp = 0;
    QDateTime data, dtsaida, dtcheg;
    QString hrsai, placa, veiculo, motorista, conferente, obs, impsn, usuAutorizou, usuBaixou;
    int kmini = 0, qtdaju = 0, motoris = 0, confer = 0, qtdeped = 0;
    Currency pesobr, totalnts;
};

// Opening the typed load of the logged company, with the gate's rules: one
// of another company "does not exist"; a written-off one only for
// administrators; an authorised one again only with the reprint right.
// Each refusal raises vx::Error with its message.
RomaneioNaPortaria AbrirRomaneioNaPortaria(Session &s, int cdrom, int cdemp, bool administrador, bool podeReimprimir);
// The load as stored, or nullopt.
std::optional<RomaneioNaPortaria> LerRomaneio(Session &s, int cdrom, int cdemp);

// One order of a load, as the manifest and the details list it.
struct PedidoDoRomaneio
{
    ChaveDoPedido chave;
    QDateTime emissao;
    int nota = 0, cdcli = 0, empcli = 0;
    QString cliente, fone, pagamento, numero, vendedor;
    Currency total, peso;
    EnderecoDeEntrega doCliente, proprio;
    // The address the manifest prints: the order's own when it has one.
    EnderecoDeEntrega entrega() const { return proprio.vazio() ? doCliente : proprio; }
};
// The orders of the load, by delivery city and neighbourhood.
QList<PedidoDoRomaneio> PedidosDoRomaneio(Session &s, int cdrom, int cdemp);

struct ReferenciaDoVeiculo
{
    QString modelo, marca, ano, placa, origem, destino;
};
// The vehicle references of an order (t_veiculos, kind "V").
QList<ReferenciaDoVeiculo> ReferenciasDoPedido(Session &s, const ChaveDoPedido &p, const QString &td = QStringLiteral("V"));

// The authorisation: impSN "S", the user, and the exit date, time and km as
// corrected on screen, in one update.
void AutorizarRomaneio(Session &s, const RomaneioNaPortaria &r, const QString &usuario);

// What the gate prints, chosen by its four boxes.
struct EscolhaDaPortaria
{
    bool romaneio = false, requisicoes = false, listagem = false, etiquetas = false;
    bool alguma() const { return romaneio || requisicoes || listagem || etiquetas; }
};
// Where each printout goes; the screen gives the preview, the separation
// papers and the text printer.
struct SaidasDaPortaria
{
    std::function<void(const RomaneioNaPortaria &, const QList<PedidoDoRomaneio> &)> manifesto;
    std::function<void(const ChaveDoPedido &, int cdrom)> requisicoes;
    std::function<void(int cdrom, int cdemp)> listagem;
    std::function<void(int cdrom, int cdemp)> etiquetas;
};
// "Imprimir": the chosen printouts in their fixed order (manifest, the
// separation papers of each order, loading list, labels), then the
// authorisation; a failing printout leaves the load unauthorised. None
// chosen: "Favor selecionar um tipo de relatório a ser impresso!".
void ImprimirNaPortaria(Session &s, const RomaneioNaPortaria &r, const EscolhaDaPortaria &escolha,
                        const SaidasDaPortaria &saidas, const QString &usuario);

} // namespace vx::sales::expedicao
