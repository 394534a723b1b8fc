#pragma once

#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vx {
class Session;
}

namespace vx::registers {

struct DependenteDoSocio
{
    int autocod = 0; // 0 until stored
    QString nome;
    QDate nascimento;
    QString fatorrh = QStringLiteral("A+"), sexo = QStringLiteral("M"), tipo = QStringLiteral("Cônjuge");
};

// A quota: an account of the chart with its value.
struct CotaDoSocio
{
    int codigo = 0;
    QString descricao;
    Currency valor;
};

// A member: a customer row carrying an associate's data.
struct DadosDoSocio
{
    int cdcli = 0; // 0: a new member
    int cdemp = 0;
    bool ativo = false;
    QString tipocli = QStringLiteral("F");
    QString nome, documento, rg, orgaoEmissor, ufEmissao, endereco, numero, cep, uf, cidade, bairro, complemento;
    QString ddd, fone, celular, estadoCivil, email, nacionalidade, naturalidade, filiacao, cnh, classificacao;
    QString placaNac, placaMun, tipoSanguineo;
    QDate nascimento, admissao;
    QDateTime alteracao;
    int codvencli = 0, portcli = 0;
    QList<DependenteDoSocio> dependentes;
    QList<CotaDoSocio> cotas;
};

// Who saves, and from where.
struct AutorDoSocio
{
    int empresa = 1;
    QString usuario, hostname, ip;
};

// The financing controls of a run.
struct PlanoDoFinanciamento
{
    int periodo = 30;         // days between due dates: 1, 7, 30, 365
    QString plano = QStringLiteral("Mensal");
    Currency juros, multa;    // percentages
    Currency jurosDaEmpresa, multaDaEmpresa;
    bool jurosNasParcelas = true, jurosPorPeriodo = false, multaPorPeriodo = false;
    bool contrato = false;
    int parcelas = 1;
    QDate primeiroVencimento;
    int vendedor = 0, portador = 0, cdtpg = 0; // from the settings when the member has none
};

// One instalment before it is written.
struct ParcelaDoFinanciamento
{
    int seq = 0;
    QDate vencimento;
    Currency valor;
    bool operator==(const ParcelaDoFinanciamento &) const = default;
};

// The member register: the member, its dependants and quotas, and the
// financing run that turns the quotas into receivable titles.
class CadastroDeSocios
{
public:
    explicit CadastroDeSocios(Session &session) : m_session(session) {}

    std::optional<DadosDoSocio> Carregar(int cdcli);
    // The customer whose document has these digits (the last one found).
    std::optional<int> PeloDocumento(const QString &documento, const QString &rg = {});
    // Checked, then the places, the member, its dependants and quotas in one
    // transaction; dependants and quotas removed on the screen go with it.
    // Returns the member's code, the key its insert returned.
    int Gravar(const DadosDoSocio &socio, const QList<int> &dependentesExcluidos, const QList<int> &contasExcluidas,
               bool validarDocumento, const AutorDoSocio &autor, const QDateTime &agora);
    // The customer's registration number, trimmed; empty when it has none.
    QString Matricula(int cdcli);
    // The accounts of the chart whose name begins with `texto` (trimmed),
    // or holds it anywhere when it begins with a blank, case ignored: code
    // and name, by name.
    QList<QPair<int, QString>> ContasPelaDescricao(const QString &texto);
    // The trimmed names of the cities of a state, and of the districts of
    // the city of that state with that name, by name.
    QStringList CidadesDoEstado(const QString &uf);
    QStringList BairrosDaCidade(const QString &uf, const QString &cidade);
    // Refused for a member with a sale or a title; else deactivated.
    void Excluir(int cdcli, const AutorDoSocio &autor, const QDateTime &agora);

    // The instalments of one quota: the amount split in whole units with the
    // remainder on the first, or the full value on every date in contract
    // mode; a Sunday moves to the Monday.
    static QList<ParcelaDoFinanciamento> Parcelas(Currency valor, const PlanoDoFinanciamento &plano);
    // Every quota of the member into titles under one number from the
    // counters table, in one transaction. `duplicado` decides an instalment
    // that repeats an open title's due date and value (true writes it).
    // The run ends by storing the dependants and quotas as the screen holds
    // them, removals included, so the stored quotas are those financed.
    // Returns the title number.
    using Decisao = std::function<bool(const ParcelaDoFinanciamento &)>;
    qint64 Financiar(const DadosDoSocio &socio, const PlanoDoFinanciamento &plano, const AutorDoSocio &autor,
                     const QDate &hoje, const Decisao &duplicado, const QList<int> &dependentesExcluidos = {},
                     const QList<int> &contasExcluidas = {});

private:
    // The dependants and quotas of the member, inside the caller's transaction.
    void GravarDependentesECotas(int cdcli, int empcli, const DadosDoSocio &socio,
                                 const QList<int> &dependentesExcluidos, const QList<int> &contasExcluidas,
                                 const AutorDoSocio &autor);

    Session &m_session;
};

} // namespace vx::registers
