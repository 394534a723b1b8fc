#pragma once

#include <QList>
#include <QString>

namespace vx {
class Clock;
class Session;
class TT_USERS;
}

namespace vx::shell {

class DireitosDoUsuario;

// The rules of the user accounts screen: accounts, their rights and their
// companies. Every change needs the acting user's right to the accounts
// screen; only an administrator may make anyone an administrator, and the
// last active administrator can be neither deleted, demoted nor
// deactivated. Writes that span rows run in one transaction.
class ContasDeUsuario
{
public:
    ContasDeUsuario(Session &session, const DireitosDoUsuario &quemAge, const Clock &clock);

    // The right that opens the accounts screen.
    static QString DireitoDaTela();

    bool TemDireito(const QString &usuario, const QString &direito) const;
    // Ticked: one row (usuario, direito); unticked: the rows of that pair.
    // Nothing happens without a user code.
    void DefinirDireito(const QString &usuario, const QString &direito, bool concedido);
    QList<int> EmpresasDoUsuario(const QString &usuario) const;
    void DefinirEmpresa(const QString &usuario, int empresa, bool vinculada);

    // The cash-register company list ("Empresa Cad:"): an empty line, then
    // every company as its code in three digits, " - " and its nickname, by
    // code.
    QStringList EntradasDaEmpresaDoCaixa() const;
    // The line of a company in that list; empty for 0 or a company that is
    // gone.
    QString EntradaDaEmpresaDoCaixa(int empresa) const;
    // The company of a line: its first three characters as a number, 0 when
    // blank.
    static int EmpresaDoCaixa(const QString &entrada);

    bool Existe(const QString &usuario) const;
    // The new-user dialog: code, name and password required; the code must
    // be new; the user is not an administrator.
    void NovoUsuario(const QString &usuario, const QString &nome, const QString &senha, bool ativo);
    // Inserts (novo) or updates the account; a non-empty `novaSenha` is
    // stored as its hash, otherwise the stored password stays. A register
    // company (EMPCX) other than 0 must be a registered company.
    void Salvar(TT_USERS &usuario, const QString &novaSenha, bool novo);
    // The account with its rights and companies.
    void Excluir(const QString &usuario);
    // Replaces `destino` by a copy of `origem`'s flags, percentages, rights
    // and companies, with the code as name and no password; the copy stays
    // inactive until a password is set.
    void CopiarDireitos(const QString &origem, const QString &destino);

    // Active administrators other than `exceto`.
    int OutrosAdministradoresAtivos(const QString &exceto) const;

private:
    void exigirTela() const;
    void exigirPodeTornarAdministrador() const;

    Session &m_session;
    const DireitosDoUsuario &m_quemAge;
    const Clock &m_clock;
};

} // namespace vx::shell
