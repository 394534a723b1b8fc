#pragma once

#include "core/db/Batch.h"
#include "sales/orders/entry/PedidoEmDigitacao.h"
#include "sales/orders/entry/RegrasDePrecoDoPedido.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>

#include <memory>

namespace vx {
class Dialect;
class Error;
class Session;
struct Setting;
} // namespace vx

namespace vx::sales::pedidos {

// Seconds an item query may run before the server stops it (0: no limit).
const Setting &TempoLimiteDaConsultaDeItens();

// The lines of the error block of the item query that come from the screen.
struct CamposDoLogDaConsulta
{
    int empresa = 0;
    QString usuario, codigo, descricao, descricaoAnterior, cliente, controleAtivo;
};

// What the item query reads of the session and of the order screen.
struct ContextoDaConsulta
{
    int empresaLogada = 0;
    int empresaPreferencial = 0; // the company box, else the logged company
    int ibgematriz = 0;          // city of the head office
    int ibgeemplog = 0;          // city of the logged company
    bool lerBarrasMod2 = false;  // second scale-label layout
    int digitosMod2 = 4;         // item digits of a second-layout label: 4 or 6
    bool representante = false;  // every item may be sold without balance
    bool verTodosSaldos = false; // balance over every stock company
    bool itemcompleIv = false;   // descriptions from the invoice description
    // The customer's last price is offered: the right to change prices, the
    // company's CARREGAULTPRCVEN and a customer other than the consumer.
    bool ultimoPreco = false;
    int cdcli = 0;
    Decimal aliqIss;             // the ISS rate of service items
    QDateTime agora;             // the moment the rules look at
    // Where a failing item query or search is logged ("Log" below it;
    // empty: not logged), with the screen's fields.
    QString pastaDoLog;
    CamposDoLogDaConsulta camposDoLog;

    bool porCidade() const { return ibgematriz != ibgeemplog; }
};

// How the typed text is looked for.
enum class FormaDoCodigo {
    Nenhuma,  // nothing to look for (letters, a short code that is no number)
    Codigo,   // up to seven digits: the item code
    Barras,   // longer, not "20…": barcode or factory reference
    Balanca1, // "20…", first layout: code in characters 2 to 7, weight after it
    Balanca2, // "20…", second layout: 4 or 6 code digits, the price after them
};

struct CodigoInterpretado
{
    FormaDoCodigo forma = FormaDoCodigo::Nenhuma;
    QString texto;        // trimmed
    QList<int> codigos;   // item codes in the order they are tried
    QString qtde = QStringLiteral("0,00"); // a first-layout label's weight
    qint64 valorDaEtiqueta = 0;            // a second-layout label's amount, in thousandths
    QString ultimoCodigo; // the last code cut from a label, as cut
};

CodigoInterpretado InterpretarCodigo(const QString &digitado, bool lerBarrasMod2, int digitosMod2);

// One row of the item query: what a new order row is filled from.
struct ItemDaConsulta
{
    int cditem = 0;
    int empitem = 0;
    int cdgru = 0;
    int LocEst = 0;
    QString deitem, unditem, marca, codcst, negativo, locfotitem, aceitadesc, total, pedcomplSN, endest, obsitem,
        cod_do_fab, clasfis, defat, barcodeit, negativoDoItem, liberadoComSenha, ItProdSN, MatPrima, pagimp, CompSN, FixaForm,
        DifEstMax, GeraCtaPag, RecPrcForm, AdItForm, VendMultEmb, NaobaixarMp, AbreLote;
    QDateTime prvCheg, DataUltEnt, datalt;
    Decimal QtdePrvChe, precoatac, comlinha, custo, embitem, qtdeSol, preco_iv, precomin, perccomgru, valcmp,
        pesobr, SaldoLocal, percom, SaldoUltEnt, Aliq, eminitem, qtdepend, Precopromo, estmin, icms_l, rest_icms,
        notifica_p, custlq, emaxitem, PComPrcMin, preco, persubstrib, aliqicms;
    // The product's own list price (not the city's): a second-layout label
    // divides by it.
    Decimal precoDoItem;
    // The lowest promotional price still running (the posting rules use it).
    Decimal menorPromocao;
    // The register's service mark: a service holds no stock.
    QString servicoDoItem;

    bool encontrado() const { return cditem > 0; }
    PrecosDoProduto precos() const;
};

// The item query in one statement: the typed text resolved to one product
// (the preferred company first, then the lowest company code) and every
// column the order row needs. Its text depends only on the form of the
// code and of the city, so each form is prepared once per connection.
BatchStatement ComandoDaConsultaDeItens(const Dialect &dialect, const ContextoDaConsulta &c,
                                        const CodigoInterpretado &codigo);
// The item query's columns over `candidatos`, a statement of (ordem, cd)
// rows of active items whose {name} tokens are bound from `valores`;
// `ordem` orders the result ({name} tokens allowed) and `limite` rows are
// read after `deslocamento`. A search shows the logged company's balance
// and the package quantity in both forms; the description search of the
// head office also takes the minimum price, not the list price, for an item
// without a wholesale price.
enum class FormaDaConsulta { PeloCodigo, Pesquisa, PesquisaPorDescricao };
BatchStatement ComandoSobreCandidatos(const Dialect &dialect, const ContextoDaConsulta &c, const QString &candidatos,
                                      QVariantHash valores, const QString &ordem, int limite, int deslocamento,
                                      FormaDaConsulta forma);
ItemDaConsulta ItemDaLinha(const QVariantList &linha);

// The outcome of LocalizarItemPeloCodigo.
struct ItemLocalizado
{
    ItemDaConsulta item;
    QString codigoEfetivo; // the item code in decimal when found, else the code looked for
    QString qtde = QStringLiteral("0,00");
};

// Appends the error block to "Log/Consit_<yyyymmdd>.log" in `pasta`
// (created when missing). Failures to write are swallowed: the log never
// hides the error it records.
// `erroDoBanco` is the engine's own text of a database failure (empty for
// any other).
void RegistrarErroConsultaItens(const QString &pasta, const QDateTime &agora, const QString &etapa,
                                const QString &classe, const QString &mensagem, const CamposDoLogDaConsulta &campos,
                                const BatchStatement &comando, const QString &erroDoBanco = {});
// The same for a failure raised by the program, named by its class.
void RegistrarErroConsultaItens(const QString &pasta, const QDateTime &agora, const QString &etapa, const Error &erro,
                                const CamposDoLogDaConsulta &campos, const BatchStatement &comando);

// The item lookup of one order screen on its own connection, with the
// product prices it found kept per (item, company) for the posting rules.
// Only products found are kept: a product registered after a failed lookup
// is found by the next one.
class ConsultaDeItensDoPedido
{
public:
    explicit ConsultaDeItensDoPedido(Session &conexao);

    // "Consit" errors are logged here before they go on to the caller.
    void definirPastaDoLog(const QString &pasta) { m_pastaDoLog = pasta; }
    void definirCamposDoLog(const CamposDoLogDaConsulta &campos) { m_campos = campos; }

    ItemLocalizado LocalizarItemPeloCodigo(const QString &digitado, const ContextoDaConsulta &c);
    // The kept prices of a product, read when not kept yet; nothing when
    // the product does not exist.
    std::optional<PrecosDoProduto> PrecosDoItem(int cditem, int cdemp, const QDateTime &agora);
    void esvaziarCache() { m_cache.clear(); }

    static QString ChaveItemEmpresa(int cditem, int cdemp);

private:
    Session &m_conexao;
    QString m_pastaDoLog;
    CamposDoLogDaConsulta m_campos;
    QHash<QString, PrecosDoProduto> m_cache;
};

// The lowest promotional price of the item running today or later, 0 when none.
Decimal PrecoPromocionalVigente(Session &session, int cditem, int empitem, const QDate &hoje);

// The item's balance over every balance row, whatever the companies.
Decimal SaldoGeralDoItem(Session &session, int cditem);

} // namespace vx::sales::pedidos
