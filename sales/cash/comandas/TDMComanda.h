#pragma once

#include "core/util/Clock.h"
#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vx {
class Session;
}

namespace vx::sales {

// One open tab (t_comanda) as the tab screens and printouts use it.
struct Comanda
{
    qint64 AUTOCOD = 0;
    int CDEMP = 0;
    QString NRCOMAN;
    int CDCLI = 0;
    int EMPCLI = 0;
    QString NOMECLI;
    QString ST;
    QDateTime DTABERT;
    QDateTime DTFECHA;
    QString OBSCOMANDA;
    QString CDUSU;          // the user who opened the tab
    Currency TOTAL;
    Currency TROCOPARA;
    Currency VlrAcresc;     // delivery fee
    QString MOTORISTA;
    QDateTime DATADASAIDA;  // invalid while the tab has not left
    int CDAGENDA = 0;
    int CDEMPAG = 0;
};

// One row of the open-tab list.
struct ComandaDaLista
{
    Comanda comanda;
    QString decli;   // the customer's registered name
    int itens = 0;   // item rows
    Currency total;  // the items' quantity times price
};

// The open tabs of company `cdemp` that have items, oldest first; only the
// tab numbered `numero` when it is not empty. One statement, so that the
// screen's refresh costs one round trip whatever the number of tabs.
QList<ComandaDaLista> ComandasEmAberto(Session &session, int cdemp, const QString &numero);

// A tab refreshed for the screens: the stored tab plus the two display
// values, which are never written back to the tab's row.
struct ComandaAtualizada
{
    Comanda comanda;
    QString bairro;      // the customer's neighbourhood
    Currency recebido;   // the tab's saved receipts
};

// A product group whose tab items still wait for their slip.
struct GrupoParaImprimir
{
    int cdgru = 0;
    QString impressora;  // the group's separation printer
};

// The stock a product may still sell (analizasaldoIt).
struct SaldoDisponivel
{
    Currency quantidade;  // what may be sold: the request, or the available stock when it falls short
    bool negativo = false;
    QString mensagem;     // the shortfall message, empty when the request fits
};

// The flags of the main form the stock check reads.
struct RegraDoSaldo
{
    bool RepreSN = false;     // the company only represents: every item may go negative
    bool ReqVEndaSN = false;  // with vercd: only this store's stock counts
    bool vercd = false;
};

// One call-back of a day (t_ligcli).
struct Agendamento
{
    QString hragend, Nomecli, assunto, fonecli;
};

// A call-back as the agenda saves it.
struct NovoAgendamento
{
    int cdven = 0;
    QString atendente;
    QString horario;
    QString obs;
    QString fone;        // area code and number, digits
    QString NomeCli;
    QString Sistema;
    QDate Data;
    int equipamento = 0;
    int motivocham = 0;
    int cdcli = 0;       // the customer chosen for it; 0: the one of its name
};

// Who saves a call-back and where a new customer is registered.
struct AutorDoAgendamento
{
    QString usuario;     // the logged user's code
    int empresa = 0;     // the logged company
    int matriz = 0;      // the head office, company of new customers
    QString ufemp, cidEmit, cepemp, bairro;
    QString computador, ip;
};

// A call-back stored: its key and its customer.
struct AgendamentoGravado
{
    int agendamento = 0;
    int cdcli = 0;
};

// A customer with address and telephones, as the dispatch and the driver
// dialog show it.
struct ClienteDaEntrega
{
    int CDCLI = 0;
    QString DECLI, FONECLI, DDDCLI, ENDCLI, NUMCLI, BAICLI, BAIENT, CEPCLI, CIDCLI, ESTCLI, COMENT;
};

// A launched item of a tab, as its grid lists it.
struct ItemLancadoNaComanda
{
    qint64 cditem = 0;
    QString deitem;
    Currency qtd, preco;
    QString vendedor;
    qint64 autocod = 0;
    QString obsitem;  // the note typed with the item
};

// One seller as the shell's seller confirmation shows it. The stored
// password never leaves the data services: `senhaConfere` tells whether the
// password the caller was given matches it.
struct VendedorDoCodigo
{
    QString deven, ramal, setorven, email, tipoven;
    bool senhaConfere = false;
};

// One user row of a login code, with the same answer for its password.
struct UsuarioDoCodigo
{
    QString cdusu;
    bool senhaConfere = false;
};

// A product's prices as the price lookups list them.
struct PrecoDoItem
{
    QString deitem;
    Currency preco;
    Currency precoPromo;  // the lowest price of an active promotion; 0 when none
};

// The order-tab data services: every operation runs its own statements on
// the session it was given, in the caller's transaction when there is one.
// Results come back directly; a stored password never leaves here.
class TDMComanda
{
public:
    TDMComanda(Session &session, const Clock &clock = SystemClock::instance());

    // The tab of a key; none when there is no such row.
    std::optional<Comanda> LerComanda(qint64 autocod);

    // PegadadosDaComanda: none for a tab without a number. A tab without
    // item rows (or whose customer is gone) comes back as given and nothing
    // is written; otherwise the totals and texts are read, stored on the
    // tab's row (its CDUSU and QTDITEM untouched) and returned with the
    // display values.
    std::optional<ComandaAtualizada> PegadadosDaComanda(const Comanda &comanda);

    // Marks one tab item printed ("S") or not; "OK", or "Erro: " and the reason.
    QString AtualizaStatusdaImpressaoDoItem(qint64 item, int cditem, const QString &st, const Comanda &comanda);
    // The groups of the tab's unprinted items that have a separation printer, by group.
    QList<GrupoParaImprimir> GetGruposdeItensDaComanda(qint64 codComanda, const QString &nrComanda, int cdemp);

    // Deletes an empty tab: only a tab without item rows and without saved
    // receipts goes; true when it went.
    bool ExcluirComanda(const Comanda &comanda);

    void AtualizaMotorista(int empresa, qint64 comanda, const QString &motorista);
    void AtualizaDataDeSaida(int empresa, qint64 comanda);
    // The driver who took sale `nrven` of company `empresa` (CODCONF_V, 0
    // none) and the time he was confirmed ("hh:mm", HORCONF_V; empty with no
    // driver).
    void AtualizaMotoristaDaVenda(int empresa, qint64 nrven, int codconf);
    // The change base of one tab, by its key.
    void SalvarTroco(int empresa, qint64 comanda, Currency trocoPara);
    // The delivery fee of one tab, by its key.
    void SalvarTaxaDeEntrega(int empresa, qint64 comanda, Currency taxa);

    // Active sellers "000 - NAME" that earn commission, by name.
    QStringList GetVendedores();
    // One seller's data, one entry per row of that code (rows without a
    // name skipped); `senha` is what the caller was typed, checked against
    // the stored hash through the program's one password check.
    QList<VendedorDoCodigo> GetDadosVendedor(int cdven, const QString &senha = {});
    // The user rows of row code `codigo` (trimmed; not a number: none), rows
    // without a login name skipped, with the typed password checked the same way.
    QList<UsuarioDoCodigo> GetDadosUsuario(const QString &codigo, const QString &senha = {});

    // Active drivers "0000-NAME", by name.
    QStringList CarregaMotoristas();
    // The same into `lista`, which is emptied first.
    void CarregaMotoristas(QStringList &lista);
    // Only the active drivers' names, by name.
    QStringList NomesDosMotoristas();

    // The customer of a code; an empty record (code 0) when there is none.
    ClienteDaEntrega PegaEnderecoDoCliente(int cdcli);
    // The customer of a name; when no name matches, the text taken as a
    // customer code. None when neither matches.
    std::optional<ClienteDaEntrega> PegaEnderecoDoCliente(const QString &decli);
    // The customer of the latest PegaEnderecoDoCliente; none before the first.
    const std::optional<ClienteDaEntrega> &UltimoClienteEncontrado() const { return m_ultimoCliente; }

    // GetPrecoItem: a key with a letter A–Z finds the products whose
    // description begins with it; any other finds the product of that code
    // or bar code. Their descriptions, prices and promotion prices.
    QList<PrecoDoItem> GetPrecoItem(const QString &chave);
    // The delivery neighbourhood of a tab's customer: BAIENT, else BAICLI.
    QString encontrarbairro(const Comanda &comanda);
    // Of a sale: its last delivery address, else its customer's.
    QString encontrarbairroDaVenda(int empresa, qint64 nrven, int cdcli);

    // analizasaldoIt: what of `qtde` may be sold from the stock.
    SaldoDisponivel analizasaldoIt(int cditem, int empitem, int cdemp, Currency qtde, const RegraDoSaldo &regra);

    // The operator's call-backs of a day, by time; ChecaHorario: those of one
    // time, by operator or user. An empty operator or time matches nothing.
    QList<Agendamento> ChecaAgendamentos(const QString &operador, const QDate &data);
    QList<Agendamento> ChecaHorario(const QString &operador, const QString &hora, const QDate &data);
    // Saves a call-back: the same attendant, day and time is updated (its
    // status emptied), otherwise a new one is inserted ("A"); the customer is
    // found by name or created. One transaction. Returns the customer code.
    int Salvaragendamento(const NovoAgendamento &a, const AutorDoAgendamento &autor);
    // The same, giving the key of the row written as well.
    AgendamentoGravado GravarAgendamento(const NovoAgendamento &a, const AutorDoAgendamento &autor);
    // The customer of a name (the lowest code of that name) with its telephone
    // updated by its key when one is given; created when there is none. A
    // customer chosen by its code (`escolhido` above 0) is that one when it
    // still bears the name, so that of two namesakes the one chosen is kept.
    int AtualizaClientePorNome(const QString &ddd, const QString &fone, const QString &nome,
                               const AutorDoAgendamento &autor, int escolhido = 0);

    // The tab's items not cancelled, in the order launched.
    QList<ItemLancadoNaComanda> ItensDaComanda(qint64 comanda, int cdemp);

    // The saved receipts of a tab (TIPO "C").
    Currency Recebido(qint64 comanda);

private:
    Session &m_session;
    const Clock &m_clock;
    std::optional<ClienteDaEntrega> m_ultimoCliente;
};

// A product's price line as the lookups show it: [description, price, promotion price].
QStringList LinhaDoPreco(const PrecoDoItem &p);

// "3-Não Existe Saldo Disponível Para Este Item!…" for a request that the
// stock does not cover.
QString MensagemDeSaldo(int cditem, const QString &deitem, Currency pedida, Currency disponivel);

// Elapsed time "HH:MM:SS" with the hours of whole days kept ("25:00:00").
QString TempoDecorrido(const QDateTime &desde, const QDateTime &agora);

} // namespace vx::sales
