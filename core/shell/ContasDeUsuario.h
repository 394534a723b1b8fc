#pragma once

#include "core/util/Currency.h"

#include <QList>
#include <QPair>
#include <QString>

namespace vx {
class Clock;
class Session;
class TT_USERS;
}

namespace vx::shell {

class DireitosDoUsuario;
struct ItemDoMenu;

// One line of the sub-rights window ("Detalhes"): what it shows and the
// right it grants.
struct SubDireito
{
    QString texto;
    QString direito;
};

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

    // The bearer list ("Portador"): an empty line, then the trimmed code, "-"
    // and the trimmed name of every active account (ativo 'S'), in the order
    // they were registered. The
    // line chosen is the user's PORTADOR as the cash-register screens read
    // it back (the bank code before the first "-").
    QStringList EntradasDosPortadores() const;
    // The salesperson list: an empty line, then the code in three digits,
    // " - " and the name of every active salesperson, by code.
    QStringList EntradasDosVendedores() const;
    // The line of a salesperson in that list; empty for 0, for one made
    // inactive since and for one that is gone (saving then stores 0).
    QString EntradaDoVendedor(int cdven) const;
    // The technician list: an empty line, then the code in three digits, two
    // blanks and the name of every technician, by name.
    QStringList EntradasDosTecnicos() const;
    QString EntradaDoTecnico(int codtec) const;
    // The department list: an empty line, then the code in three digits, two
    // blanks and the name of every department (t_subdep), by name.
    QStringList EntradasDosSetores() const;
    // The line whose name is the stored department; empty when none is.
    QString EntradaDoSetor(const QString &setor) const;

    // The salesperson of a line: the trimmed text before its first "-" as a
    // number, 0 when blank. A line that does not start with a number raises
    // vx::Error, so nothing is saved.
    static int VendedorDaEntrada(const QString &entrada);
    // The technician of a line: its first three characters as a number, 0
    // when blank; raises like VendedorDaEntrada.
    static int TecnicoDaEntrada(const QString &entrada);
    // The department of a line: the line from its fifth character on,
    // trimmed (the name alone); empty when blank.
    static QString SetorDaEntrada(const QString &entrada);
    // A percentage typed in the Brazilian form: ".", "-" and "/" removed,
    // decimal comma, blank as 0. Anything else raises vx::Error naming
    // `campo`.
    static Currency PercentualDigitado(const QString &texto, const QString &campo);
    // A percentage as the fields show it: two decimals, no thousands points.
    static QString PercentualMostrado(Currency valor);
    // The WhatsApp field as it is rewritten while typed: with more than two
    // characters, its digits laid into "(**) * ****-****".
    static QString MascaraDoWhatsApp(const QString &texto);
    // Area code and number of the field: the first two digits and the next
    // nine; any further digit is dropped.
    static QPair<QString, QString> DddEFoneDoWhatsApp(const QString &texto);

    // The sub-rights of a right: every item of the catalogue whose hint is
    // exactly `direito` (letter case counts), in catalogue order; the text is
    // the part of its caption after the first "|", trimmed (empty without
    // one), the right its name.
    static QList<SubDireito> SubDireitos(const QString &direito, const QList<ItemDoMenu> &catalogo);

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
