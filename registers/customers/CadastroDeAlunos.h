#pragma once

#include "core/entities/TT_CLI.h"
#include "core/entities/TT_EMP.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::registers {

// A gym's student as its register shows it. Dates are invalid when their
// box is empty.
struct FichaDoAluno
{
    int cdcli = 0; // 0: a new student
    QString responsavel; // the responsible's code, blank for none
    QString decli;
    QString sexo = QStringLiteral("M");
    QDate nascimento;
    // The CPF, RG and CEP are written as given: the digits typed, or the
    // value recorded.
    QString cpf, rg, fone, cep, endereco, bairro, cidade, uf, obs;
    QString uniforme = QStringLiteral("PP");
    QDate cadastro, renovacao, avaliacao, troca;
};

// The student register's reads and writes (students are customers of the
// head office).
class CadastroDeAlunos
{
public:
    CadastroDeAlunos(Session &session, const TT_EMP &empresa, int matriz)
        : m_session(session), m_empresa(empresa), m_matriz(matriz) {}

    // The customer code a box holds: 0 when blank, none when its digits
    // make no code (more than a code holds).
    static std::optional<int> Codigo(const QString &texto);

    std::optional<FichaDoAluno> Carregar(int cdcli);
    // The responsible's name; empty when the code names nobody.
    QString NomeDoResponsavel(const QString &codigo);

    // Saves the student (blank documents and address take the register's
    // defaults and the company's district, city and state). A new student
    // needs a name and a birth date ("Informe o Nome e a Data de Nascimento
    // do Aluno!"); the registration date is today only for a new student.
    // A student's code that names no customer is refused with "Cliente não
    // encontrado!", a responsible's code that makes no code with
    // "Responsável não encontrado!". Returns the code.
    int Salvar(const FichaDoAluno &ficha, const QDateTime &agora);

    // Removes the student, refused with "Você não pode excluir este
    // cliente!" while a sale, quote, title, contact line or another
    // student (as responsible) names it; the check and the delete are one
    // statement. A code that names no customer: "Cliente não encontrado!".
    void Excluir(int cdcli);

private:
    bool existe(int cdcli);

    Session &m_session;
    const TT_EMP &m_empresa;
    int m_matriz;
};

} // namespace vx::registers
