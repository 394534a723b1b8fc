#pragma once

#include "sales/orders/printouts/AmbienteDeImpressao.h"
#include "sales/orders/printouts/PedidoGravado.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace vx {
class Session;
}

namespace vx::sales::impressos {

// The picking papers of a recorded order: what one stock location hands
// over, with the order's customer, delivery address and seller.
struct PapelDeSeparacao
{
    Registro venda, cliente, vendedor, local; // local: the location's t_emp row
    QString rua, bairro, cidade, estado, complemento, referencia;
    QString data;    // the server's date and time, as the footer shows it
    struct Item
    {
        Registro linha;          // the order line
        QStringList enderecos;   // its storage places at the location, blank ones left out
    };
    QList<Item> itens;
};

// The papers of order `pedido` of company `empven`: the separation for the
// selling company's own location (none when it supplies nothing), and one
// requisition for each other location, in location order.
std::optional<PapelDeSeparacao> LerSeparacao(Session &s, const AmbienteDeImpressao &a, qint64 pedido, int empven);
QList<PapelDeSeparacao> LerRequisicoes(Session &s, const AmbienteDeImpressao &a, qint64 pedido, int empven);

QStringList LinhasDaSeparacao40(const PapelDeSeparacao &p, const AmbienteDeImpressao &a);
QStringList LinhasDaSeparacao80(const PapelDeSeparacao &p, const AmbienteDeImpressao &a);
QStringList LinhasDaRequisicao40(const PapelDeSeparacao &p, const AmbienteDeImpressao &a);
QStringList LinhasDaRequisicao80(const PapelDeSeparacao &p, const AmbienteDeImpressao &a);

// The printer of a paper: the logged company's immediate-delivery printer
// for an immediate delivery, its expedition printer otherwise.
QString ImpressoraDoPapel(const PapelDeSeparacao &p, const AmbienteDeImpressao &a);

// Sending: the 40-column text through the receipt-printer routine (its tags
// translated, in every print mode), the 80-column text as raw bytes with
// ESC m and ESC w after it; 14 empty lines end either; "UltimaImp.txt"
// keeps the text. A failure is told through `destinos.aviso`
// ("Impressora Expedicao Desligada!"), and the call ends normally. The
// 40-column papers and the 80-column requisition tell the error itself
// first ("Erro: " and its message); the 80-column separation does not.
enum class ErroDoEnvio { SoDesligada, ComMensagem };
void EnviarPapel40(const QStringList &linhas, const QString &porta, bool imediata, const Destinos &destinos);
void EnviarPapel80(const QStringList &linhas, const QString &porta, const Destinos &destinos, ErroDoEnvio erro);

// TF_Menu.imprimir_sep_40 / _80 and imprimir_req_40 / _80; `romaneio`, the
// load being dispatched, is not used by the papers.
void imprimir_sep_40(Session &s, const AmbienteDeImpressao &a, qint64 pedido, int empven, int romaneio, const Destinos &d);
void imprimir_sep_80(Session &s, const AmbienteDeImpressao &a, qint64 pedido, int empven, int romaneio, const Destinos &d);
void imprimir_req_40(Session &s, const AmbienteDeImpressao &a, qint64 pedido, int empven, int romaneio, const Destinos &d);
void imprimir_req_80(Session &s, const AmbienteDeImpressao &a, qint64 pedido, int empven, int romaneio, const Destinos &d);

// The delivery kind as the gate names it ("O" is "JA ENTREGUE" here).
QString EntregaDoPortao(const QString &tpent);

// The papers of an order in the order they print, by the gate (the logged
// company's STIMPEXP), the print mode and the settings IMPSOMENTEREQ and
// IMPREQENTLOJAS.
enum class PapelDoPedido { Separacao40, Requisicao40, Separacao80, Requisicao80 };
QList<PapelDoPedido> PapeisDoPedido(const QString &entrega, const AmbienteDeImpressao &a);

// TF_Menu.imprimir_req: the papers of the order, each by its routine. In the
// 40-column and graphic modes an error of the separation reaches the caller
// after the requisition ran; in the 80-column mode each failure is told
// ("Falha ao imprimir a separação 80 Colunas", "Falha ao imprimir a
// requisição 80 Colunas") and the next paper still runs.
void imprimir_req(Session &s, const AmbienteDeImpressao &a, qint64 pedido, int empven, int romaneio, const Destinos &d);

} // namespace vx::sales::impressos
