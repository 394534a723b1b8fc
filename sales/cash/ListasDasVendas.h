#pragma once

#include "core/util/Currency.h"
#include "finance/receivables/ListasDaFinanca.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace vx {
class Session;
}

namespace vx::sales {

// One row of a register as a sales screen lists it: the finance lists' row,
// its code as the column holds it and its text, trimmed.
using ItemDaLista = finance::ItemDaLista;

// The item as the lists show it: its code in three digits, the separator, its text ("007 - ANA").
QString TextoComCodigo(const ItemDaLista &item, const QString &separador = QStringLiteral(" - "));

// The company's fields the sales screens show or decide on, trimmed.
struct DadosDaEmpresa
{
    QString deemp, fantemp, apelido, cnpj, cep;
    QString represn; // "S" when the company sells as a representative, upper case
    QString caminhoNfc, caminhoNfe;
};

// The customer's fields the sales screens show or decide on, trimmed.
struct DadosDoCliente
{
    int cdcli = 0, cdemp = 0;
    QString decli, cnpjCpf, email, avaliacao;
    QString endereco, numero, bairro, cidade, complemento, referencia;
    int tabelaDePreco = 0; // PRECPRA
    int confirmacoesDoEmail = 0; // CONFMAIL
    QString atacado; // CLIATAC: "S" buys at wholesale prices
};

// The seller's name and commission.
struct DadosDoVendedor
{
    QString deven;
    QString tipoDeComissao; // TPCOMVEN
    QVariant comissao; // PCOMVEN as stored
};

// What a payment type decides at a sale, each mark trimmed.
struct DadosDoTipo
{
    QString detpg;
    bool ativo = true; // not marked "N"
    bool negaDesconto = false; // NEGADESC = "S"
    std::optional<Currency> descontoMaximo; // DESCMAX; none is no limit
    QString naoComissiona; // NAOCOMIS
    bool quita = false; // QUITPG = "S"
    QString duplicatas; // DUP_POR_PARCCND
};

// A product's fields the sales screens read, trimmed.
struct DadosDoItem
{
    qint64 cditem = 0;
    int cdemp = 0;
    QString deitem, undven, materiaPrima;
    bool abreComposicao = false; // ABRIRCOMP = "S"
    int grupoDaComposicao = 0, maximoDaComposicao = 0;
};

// A product of a group as the picture chooser shows it.
struct ItemDoGrupo
{
    qint64 cditem = 0;
    QString deitem, foto;
};

// The bounds of a period of sales as bound values: from the first day at
// 00:00:00 up to the last at 23:59:59; an invalid day leaves its side open.
QVariantList PeriodoDasVendas(const QDate &de, const QDate &ate);

// What the sales screens list and name from the registers (companies,
// customers, sellers, payment types and conditions, products and their
// groups, cities, carriers), each query in one place. Lists come in the
// order the screens show them; a row that does not exist is nothing.
class ListasDasVendas
{
public:
    explicit ListasDasVendas(Session &session) : m_session(session) {}

    // Every company code, in order; with `comNome` those with a name only.
    QList<int> Empresas(bool comNome = false) const;
    // The companies the user works in, in order (the user's code trimmed).
    QList<int> EmpresasDoUsuario(const QString &codusu) const;
    // Code and short name of every company, by code or by short name.
    QList<ItemDaLista> ApelidosDasEmpresas(bool porApelido = false) const;
    // Code and short name of the companies with a name the user works in, by code.
    QList<ItemDaLista> ApelidosDasEmpresasDoUsuario(const QString &codusu) const;
    // Code and short name of the companies not marked inactive, by code.
    QList<ItemDaLista> ApelidosDasEmpresasAtivas() const;
    // Code and legal name of every company, by code.
    QList<ItemDaLista> RazoesDasEmpresas() const;
    std::optional<DadosDaEmpresa> Empresa(int cdemp) const;
    // The legal name; empty for no company.
    QString RazaoDaEmpresa(int cdemp) const;

    // By code and company; or by code alone, the row of the lowest company.
    std::optional<DadosDoCliente> Cliente(int cdcli, int cdemp) const;
    std::optional<DadosDoCliente> ClientePorCodigo(int cdcli) const;
    // The name by code alone; empty for no customer.
    QString NomeDoCliente(int cdcli) const;
    // Every customers' city (or state) with a name once, in order.
    QStringList CidadesDosClientes() const;
    QStringList EstadosDosClientes() const;
    // The customers' districts of a city, once, in order.
    QStringList BairrosDosClientes(const QString &cidade) const;
    // The cities ("CITY - UF") of the customers who bought in the period
    // (see PeriodoDasVendas); with `comNome` those with a city only.
    QStringList CidadesDasVendas(const QDate &de, const QDate &ate, bool comNome = false) const;

    std::optional<DadosDoVendedor> Vendedor(int cdven) const;
    QString NomeDoVendedor(int cdven) const;
    // The highest code of a seller of that name.
    std::optional<int> CodigoDoVendedor(const QString &deven) const;
    // Every seller by name, a blank name included.
    QList<ItemDaLista> Vendedores() const;
    // The sellers with a name once, by name (then code) or by code.
    QList<ItemDaLista> VendedoresComNome(bool porCodigo = false) const;
    // The sellers marked active, by name.
    QList<ItemDaLista> VendedoresAtivos() const;

    QString NomeDaCondicao(int cdfpg) const;
    // The conditions with a name, by name; every condition by name then code.
    QList<ItemDaLista> CondicoesComNome() const;
    QList<ItemDaLista> Condicoes() const;
    // The condition's printing mark (IMPEXPSN), trimmed.
    QString ImpressaoDaCondicao(int cdfpg) const;
    // The condition has instalments of its own.
    bool CondicaoTemParcelas(int cdfpg) const;

    std::optional<DadosDoTipo> Tipo(int cdtpg) const;
    QString NomeDoTipo(int cdtpg) const;
    // The types not marked inactive but `exceto`, by name.
    QList<ItemDaLista> TiposAtivos(int exceto = -1) const;
    // The types marked active ("S"), by code.
    QList<ItemDaLista> TiposMarcadosAtivos() const;
    // The types some sale was paid with, by code.
    QList<ItemDaLista> TiposDasVendas() const;

    // By code and company; or by code alone, the row of the lowest company.
    std::optional<DadosDoItem> Item(qint64 cditem, int cdemp) const;
    std::optional<DadosDoItem> ItemPorCodigo(qint64 cditem) const;
    QList<ItemDoGrupo> ItensDoGrupo(int cdgru) const;
    // The groups with a name by code; every group by name then code.
    QList<ItemDaLista> GruposComNome() const;
    QList<ItemDaLista> Grupos() const;
    // The subgroups with a name, by name.
    QList<ItemDaLista> SubgruposComNome() const;
    // Every brand of the products once, in order.
    QStringList Marcas() const;
    // Every unit of measure, the last first; and whether one exists.
    QStringList Unidades() const;
    bool UnidadeExiste(const QString &unidade) const;

    // The supplier's name by code, of a company or of any.
    QString NomeDoFornecedor(int cdfor) const;
    QString NomeDoFornecedor(int cdfor, int cdemp) const;
    std::optional<QString> NomeDoCfop(const QString &cfop) const;
    // The carriers (name, code) by name.
    QList<ItemDaLista> Bancos() const;
    // Each user who issued an invoice, once, in order.
    QStringList UsuariosDasNotas() const;
    QString NomeDoTecnico(int autocod) const;
    QString NomeDoMotorista(const QVariant &cdsep) const;
    // The cities of the table of cities once, in order; with their state ("CITY-UF").
    QStringList Cidades() const;
    QStringList CidadesComUf() const;

private:
    QList<ItemDaLista> lista(const QString &sql, const QVariantList &valores = {}) const;
    QStringList textos(const QString &sql, const QVariantList &valores = {}) const;
    QList<int> codigos(const QString &sql, const QVariantList &valores = {}) const;
    QString texto(const QString &sql, const QVariantList &valores) const;
    std::optional<DadosDoCliente> cliente(const QString &where, const QVariantList &valores) const;
    std::optional<DadosDoItem> item(const QString &where, const QVariantList &valores) const;

    Session &m_session;
};

} // namespace vx::sales
