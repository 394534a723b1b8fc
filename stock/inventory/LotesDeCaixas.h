#pragma once

// Boxes of production lots: received (T_LOTE) and dispatched (T_LOTEENV),
// each with its stock movement; the lot file a dispatch writes and a
// receipt reads back; the e-mail of that file; the write-off of a box; and
// the consult of the received boxes with the orders and customers that
// took them.

#include "core/dm/EnviadorDeEmail.h"
#include "core/util/Currency.h"
#include "core/util/Setting.h"
#include "core/util/VendrixForward.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vx::stock {

// One box as the receipt and dispatch grids hold it.
struct CaixaDoLote
{
    qint64 cditem = 0;
    QString deitem;
    qint64 lote = 0, caixa = 0;
    QDateTime fabricacao, validade;
    Currency unidades, peso, preco;
    QString obs;
    Currency total() const { return (unidades * preco).roundedHalfAwayFromZero(4); }
};

// The grids refuse a second row of one product, box and lot.
bool MesmaCaixa(const CaixaDoLote &a, const CaixaDoLote &b);
inline const QString MensagemDeCaixaRepetida =
    QStringLiteral("Já existe um registro com esse item,  número de caixa e lote lançado na tabela!");

// Who records and against whom the movements post.
struct ContextoDoLote
{
    qint64 empresa = 0;    // the logged company
    qint64 matriz = 1;     // the head office: the products' register company
    QString usuario;       // login code
    qint64 conferente = 0; // the user's numeric code
    qint64 clienteProprio = 0, empresaDoClienteProprio = 0;
    QString ip;
    // The session's working day (the main window's date): the day the
    // movements are posted on; invalid: the computer's date.
    QDate dataDeTrabalho;
};

// The company's own customer record: the customer whose trimmed name
// matches the company's; the last of several; 0 and 0 when none.
struct ClienteProprio
{
    qint64 cdcli = 0, cdemp = 0;
};
ClienteProprio ClienteDaEmpresa(Session &session, const QString &deemp);

// Closes every receipt and dispatch run.
inline const QString MensagemDeLoteConcluido = QStringLiteral("Processo concluído com êxito!");

struct ConfirmacaoDoLote
{
    int gravadas = 0;
    QStringList recusas; // one message per earlier box that made a row a repeat
    bool concluida() const { return recusas.isEmpty(); }
    // What the user is told, in order: each earlier box that made a row a
    // repeat, then the closing message.
    QStringList mensagens() const;
};

// The receipt, in one transaction: each box row with its stock entry. A
// box with a number that was received before (same product, and lot when
// it has one) is refused and posts nothing; a box without a number is
// never a repeat. A failing row undoes the whole receipt.
ConfirmacaoDoLote GravarRecebimento(Session &session, const QList<CaixaDoLote> &caixas, const ContextoDoLote &c,
                                    const Clock &clock);
// The dispatch, the same way with stock exits; a box of the same product,
// lot and box number dispatched before is refused.
ConfirmacaoDoLote GravarEnvio(Session &session, const QList<CaixaDoLote> &caixas, const ContextoDoLote &c,
                              const Clock &clock);

// The lot file: "Lote" + ddMMyyyyhhmmss + ".csv", UTF-8 with a BOM, ";"
// after every field, CR LF, one header line. A ";" or line break inside a
// text is written as a blank, so the file always reads back.
QString NomeDoArquivoDoLote(const QDateTime &momento);
QByteArray ConteudoDoArquivoDoLote(const QList<CaixaDoLote> &caixas);
// Writes the file into `pasta`; gives its path.
QString GerarArquivoDoLote(const QList<CaixaDoLote> &caixas, const QString &pasta, const QDateTime &momento);

// The boxes of a lot file, descriptions read from the products. A line
// whose product code is no number stops the reading: the boxes before it
// come back with `erro` set. Lines without product or units are skipped.
struct LeituraDoLote
{
    QList<CaixaDoLote> caixas;
    QString erro;
};
inline const QString MensagemDeFormatoDoLote = QStringLiteral(
    "Houve um problema na importação.  Por favor confira o formato do seu arquivo, que precisa estar  no formato "
    "(.csv), separado por ';', e confira também, se a disposição  das colunas em seu arquivo, está de acordo com o "
    "nosso arquivo modelo.");
LeituraDoLote LerArquivoDoLote(Session &session, const QByteArray &conteudo, const QDate &hoje, qint64 matriz = 1);

// The lot e-mail's account: settings declared once, the password a secret.
class ConfiguracaoDoEmailDeLotes
{
public:
    enum Key { Servidor, Porta, Usuario, Remetente, Senha, CaDoServidor };
    static const Setting &declaration(Key key);
    static const QList<Setting> &declarations();
};
TEmail ContaDoEmailDeLotes();
MensagemDeEmail MensagemDoLote(const QString &destinatario, const QString &nomeDoUsuario, const QString &arquivo);
// Whether the typed address may receive it (not blank, holds "@").
bool DestinoDoLoteValido(const QString &destinatario);
// Sends through TEnviadorDeEmail; raises vx::Error on a failure.
void EnviarEmailDoLote(const QString &destinatario, const QString &nomeDoUsuario, const QString &arquivo);

// Writes one received box off with a stock exit, in one transaction;
// refused when the box is already taken, delivered or written off.
void BaixarCaixa(Session &session, qint64 autocod, const ContextoDoLote &c, const Clock &clock);

struct FiltroDeCaixas
{
    qint64 matriz = 1; // the products' register company
    QString produto, unidadesDe, unidadesAte, lote, caixa, pedido, cliente, status;
    std::optional<QDate> fabricacaoDe, fabricacaoAte, validadeDe, validadeAte, chegadaDe, chegadaAte, periodoDe,
        periodoAte;
};
struct CaixaRecebida
{
    qint64 nrlan = 0, cditem = 0, lote = 0, caixa = 0, pedido = 0;
    QDateTime data, fabricacao, validade;
    QString deitem, obs, usuario, entregue;
    Currency peso, preco;
    Currency total() const { return (peso * preco).roundedHalfAwayFromZero(4); }
};
// Each received box once, in arrival order.
QList<CaixaRecebida> ConsultarCaixas(Session &session, const FiltroDeCaixas &filtro);
// The customer of the order that took the box; empty when none.
QString ClienteDaCaixa(Session &session, qint64 pedido);

struct PedidoDoLote
{
    qint64 nrven = 0, cdcli = 0;
    QDateTime emissao;
    QString decli, deven, defpg, detpg;
    Currency total;
};
QList<PedidoDoLote> PedidosDoLote(Session &session, qint64 lote, qint64 cditem);
struct ClienteDoLote
{
    qint64 cdcli = 0;
    QString decli;
    int pedidos = 0; // boxes of the lot taken by the customer's orders
};
QList<ClienteDoLote> ClientesDoLote(Session &session, qint64 lote, qint64 cditem);

} // namespace vx::stock
