#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

#include "finance/receivables/PlanoDeContas.h"

namespace vx {
class Session;
}

namespace vx::finance {

// One row of a register as a finance screen lists it: its code as the column
// holds it (carriers keep text codes, the rest numbers) and its text, trimmed.
struct ItemDaLista
{
    QVariant codigo;
    QString texto;
};

// The supplier's fields a payable title proposes.
struct FornecedorDoTitulo
{
    QString defor;
    int codred = 0;
    QVariant jurfor, mulfor;
};

// The customer's fields a receivable title proposes.
struct ClienteDoTitulo
{
    QString decli;
    int portcli = 0;
    QString portador; // PORTCLI as stored
    int cdemp = 0;
};

// A customer's fields a receipt or a cheque shows.
struct ClienteDoDocumento
{
    int cdcli = 0;
    QString decli, cnpjCpf, fone, ddd;
};

// The company's charges a receivable title proposes, and its short name.
struct EncargosDaEmpresa
{
    QVariant jurdia, mulapv;
    QString apelido;
};

// A cash opening as the cash queries list it.
struct AberturaDeCaixa
{
    int codabe = 0;
    QString codusu;
    QVariant databe;
    int codemp = 0;
};

// The company's telephone fields.
struct TelefonesDaEmpresa
{
    QString ddd, fax, fone;
};

// The company's sender of e-mails: its address, its stored (encrypted)
// password and its names.
struct RemetenteDaEmpresa
{
    QString email, senhaCifrada, apelido, deemp;
};

// The order of a register's list: by its code or by its name (the code
// then orders rows of the same name).
enum class OrdemDaLista { PorCodigo, PorNome };

// What a list asks of a row's name: nothing, a stored one (a blank name
// counts), or one with a letter in it.
enum class NomeDaLinha { Qualquer, Gravado, Preenchido };

// Which carriers a list takes. Active ones are marked so; a blank mark
// counts as inactive there, yet as not inactive in `NaoInativos`.
enum class FiltroDeBancos { Todos, ComNome, NaoInativos, Ativos, AtivosComConta };

// Which accounts of the chart a list takes: of either nature or of the
// credit ("C") or debit ("D") one only, the analytic ones only, and what
// their name must be.
struct FiltroDeContas
{
    enum class Natureza { Qualquer, Credito, Debito } natureza = Natureza::Qualquer;
    bool analiticas = false;
    NomeDaLinha nome = NomeDaLinha::Qualquer;
};

// Which payment types a list takes.
enum class FiltroDeTipos { Todos, ComNome, QueLancamNoCaixa };

// Which sellers a list takes: those with a name only, of one company only.
struct FiltroDeVendedores
{
    bool comNome = false;
    std::optional<int> empresa = std::nullopt;
};

// What the finance screens list and name from the registers (companies,
// carriers, the chart of accounts, payment types and conditions, sellers,
// customers and suppliers), each query in one place. Lists come in the
// order the screens show them; a name of a row that does not exist is
// nothing.
class ListasDaFinanca
{
public:
    explicit ListasDaFinanca(Session &session) : m_session(session) {}

    // Every company code, in order; with `comNome` only those with a name.
    QList<int> Empresas(bool comNome = false) const;
    // Code and short name of every company, by code; with `comNome` of those with a name only.
    QList<ItemDaLista> ApelidosDasEmpresas(bool comNome = false) const;
    // Code and short name, else the legal name, of every company, by code.
    QList<ItemDaLista> ApelidosOuRazoesDasEmpresas() const;
    std::optional<QString> ApelidoDaEmpresa(int cdemp) const;
    // The legal name; empty for no company.
    QString RazaoDaEmpresa(qint64 cdemp) const;
    // Legal name and short name.
    std::optional<ItemDaLista> RazaoEApelidoDaEmpresa(qint64 cdemp) const;
    // The trade name, else the legal name; empty for no company.
    QString FantasiaDaEmpresa(int cdemp) const;
    bool EmpresaExiste(int cdemp) const;
    std::optional<EncargosDaEmpresa> EncargosDaEmpresaDoTitulo(int cdemp) const;
    std::optional<TelefonesDaEmpresa> Telefones(int cdemp) const;
    std::optional<RemetenteDaEmpresa> Remetente(int cdemp) const;

    // The carriers the filter takes, in the order asked.
    QList<ItemDaLista> Bancos(FiltroDeBancos filtro, OrdemDaLista ordem) const;
    // Every carrier's trimmed code and name once, in order of both.
    QList<ItemDaLista> BancosDistintos() const;
    std::optional<QString> NomeDoBanco(const QString &cdban) const;
    // The boleto fee of the carrier (its trimmed code); null when none.
    QVariant TaxaDoBoleto(const QString &cdban) const;

    // The accounts of the chart the filter takes, by name.
    QList<ItemDaLista> Contas(const FiltroDeContas &filtro = {}) const;
    // The accounts by name with their place in the chart (CODCTA) and their
    // reduced code (CODRED) beside it.
    QList<ContaDoPlano> ContasPeloPlano() const;
    // The account's name, when the filter takes it (a debit account has
    // no name as a credit one).
    std::optional<QString> NomeDaConta(int codred, const FiltroDeContas &filtro = {}) const;
    // The account's place in the chart (CODCTA), trimmed; empty when none.
    QString CodigoDaConta(int codred) const;

    // The payment types the filter takes, in the order asked.
    QList<ItemDaLista> TiposDePagamento(FiltroDeTipos filtro, OrdemDaLista ordem) const;
    // The account the type books to; 0 when none.
    int ContaDoTipo(int cdtpg) const;
    // The type asks for the cheques received.
    bool TipoPedeCheques(int cdtpg) const;

    // Payment conditions with a name, in the order asked.
    QList<ItemDaLista> CondicoesComNome(OrdemDaLista ordem = OrdemDaLista::PorNome) const;

    // The sellers the filter takes, in the order asked.
    QList<ItemDaLista> Vendedores(const FiltroDeVendedores &filtro, OrdemDaLista ordem) const;
    // Every seller's name, by name.
    QStringList NomesDosVendedores() const;

    // Every cash opening, the latest first.
    QList<AberturaDeCaixa> AberturasDeCaixa() const;
    // The sellers with a name who sold or rented through the cash opening, by code.
    QList<ItemDaLista> VendedoresDoCaixa(int nrcx, int cdemp) const;
    // The payment types with a name the cash opening received, by code.
    QList<ItemDaLista> TiposDoCaixa(int nrcx, int cdemp) const;

    std::optional<QString> NomeDoFornecedor(int cdfor, int cdemp) const;
    std::optional<FornecedorDoTitulo> FornecedorParaTitulo(int cdfor, int cdemp) const;
    // The customer's name by code, or by membership number with `porMatricula`.
    std::optional<QString> NomeDoCliente(const QString &chave, int cdemp, bool porMatricula = false) const;
    std::optional<ClienteDoTitulo> ClienteParaTitulo(int cdcli, int cdemp) const;
    // By code alone, whatever the company.
    bool ClienteExiste(int cdcli) const;
    QString NomeDoClientePorCodigo(int cdcli) const;
    std::optional<ClienteDoDocumento> ClienteParaRecibo(int cdcli) const;
    std::optional<ClienteDoDocumento> ClienteParaCheque(int cdcli, int cdemp) const;
    // Every customers' city once, in order.
    QStringList CidadesDosClientes() const;
    // The supplier by code alone: its name and company.
    std::optional<ItemDaLista> FornecedorPorCodigo(int cdfor) const;

    // The sale blocks by code.
    QList<ItemDaLista> Bloqueios() const;
    // Each active user with entries in the cash flow, in order.
    QStringList UsuariosDoFluxoDeCaixa() const;

    // Each user who recorded a settlement in `tabela` (T_RECB or T_PAGB), in order.
    QStringList UsuariosDasBaixas(const QString &tabela) const;

private:
    struct Cadastro;
    // Code and name of the register's rows that pass every condition (each
    // one of the program's own fragments, its values bound), in the order asked.
    QList<ItemDaLista> linhas(const Cadastro &cadastro, QStringList condicoes, const QVariantList &valores,
                              NomeDaLinha nome, OrdemDaLista ordem) const;
    QList<ItemDaLista> lista(const QString &sql, const QVariantList &valores = {}) const;
    std::optional<QString> nome(const QString &sql, const QVariantList &valores) const;
    QStringList textos(const QString &sql) const;

    Session &m_session;
};

} // namespace vx::finance
