#pragma once

#include "core/util/Currency.h"
#include "registers/service/ErroNoCampo.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::registers {

struct DependenteDoFuncionario
{
    int autocod = -1; // -1 until stored
    QString nome;
    QDate nascimento;
    bool deficiente = false;
};

// An employee: his customer row (type "F"), his employment row, the period
// he starts with and his dependants.
struct DadosDoFuncionario
{
    int cdemp = 0, cdcli = 0; // cdcli 0: a new employee
    QString matricula, nome, cpf, rg, ctps, pis, endereco, cep, ddd, fone, celular, email, conta, obs, htrabalho, foto;
    QDate nascimento, admissao, demissao;
    int cdBairro = 0, cdBanco = 0;
    int cdCargo = 0, cdSalario = 0; // the first period, for a new employee
    QDate inicio;
    // The district's city and state as the screen holds them; read from
    // the district when empty.
    QString cidade, uf;
    QList<DependenteDoFuncionario> dependentes;
};

struct FaixaSalarial
{
    int autocod = 0;
    Currency salario;
};

// The employee register and the change of his position or salary.
class CadastroDeFuncionarios
{
public:
    explicit CadastroDeFuncionarios(Session &session) : m_session(session) {}

    std::optional<DadosDoFuncionario> Carregar(int cdemp, int cdcli);
    // The customer codes of the company that have an employment row.
    QVariantList CodigosDosFuncionarios(int cdemp);
    // Refused, with nothing written, at the first missing field ("Campo …
    // Obrigatório"), when the bank or a new employee's position names no
    // record, or when the district names no city. The customer row,
    // the employment row, a new employee's first period and the dependants
    // go in one transaction. Returns the employee's code.
    int Gravar(const DadosDoFuncionario &dados, const QDateTime &agora);

    QList<FaixaSalarial> Faixas();
    // The salary of a range; zero when no range has the key.
    Currency SalarioDaFaixa(int autocod);

    // The open period: its range and position, 0 when none.
    std::optional<std::pair<int, int>> PeriodoAberto(int cdemp, int cdcli);
    // The day the open period started; invalid when there is none.
    QDate InicioDoPeriodoAberto(int cdemp, int cdcli);
    // The open period closed on `inicio` and the new one opened; a range
    // the employee already had is refused ("Faixa Salarial Já Cadastrada
    // Para O Funcionário ") with the open period kept.
    void TrocarSalario(int cdemp, int cdcli, int cdCargo, int cdSalario, const QDate &inicio);

private:
    bool CargoExiste(int cdCargo);
    bool BancoExiste(int cdBanco);
    Session &m_session;
};

// A payroll charge as its register edits it.
struct EncargoDoCadastro
{
    int autocod = 0; // 0: a new charge
    int codred = 0;
    Currency de, ate;
    bool porAliquota = true; // "Valor Em %": a rate, else a family quota
    double valor = 0;        // the rate
    Currency cota;           // the family quota, exact as money is
    bool incidir = false;
};

class CadastroDeEncargos
{
public:
    explicit CadastroDeEncargos(Session &session) : m_session(session) {}
    std::optional<EncargoDoCadastro> Carregar(int autocod);
    // The accounts summed into `ctasoma` (the settings' tax account gives
    // the charges), in no particular order; none for no account (0).
    QList<int> ContasSomadasEm(int ctasoma);
    // The charge and its value row together; returns its key.
    int Gravar(const EncargoDoCadastro &e);

private:
    Session &m_session;
};

} // namespace vx::registers
