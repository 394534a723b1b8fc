/*
 * Keeps the user accounts in T_USERS together with their rights in T_USERSN and their companies in
 * T_USERE, tied by the user code in trimmed capitals. The methods that write first demand the
 * screen's right from the person acting, and those that touch several rows do so in one
 * transaction. Salvar, Excluir and CopiarDireitos also refuse a change that would leave no active
 * administrator. The Entradas and Entrada methods write list lines that the DaEntrada methods take
 * apart again, so the layout of a line must change on both sides together.
 */
#include "core/shell/ContasDeUsuario.h"

#include <QSqlQuery>

#include <functional>

#include "core/shell/CatalogoDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/db/Session.h"
#include "core/entities/TT_USERS.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/PasswordHash.h"
#include "core/util/Texts.h"

namespace vx::shell {

namespace {

// The one form in which user codes are stored and compared: " caixa1 " becomes "CAIXA1". The SQL
// below compares codes exactly, so a code that skips this step may not be found.
QString codigo(const QString &usuario)
{
    return usuario.trimmed().toUpper();
}

// Pads to at least three digits: 7 gives "007". Longer numbers are not cut.
QString tresDigitos(int n)
{
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

// A code at the start of a list line; 0 for a blank one.
int codigoDaEntrada(const QString &texto, const QString &entrada)
{
    // texto is the part cut from the line and entrada the whole line, which is used only for the
    // message. The blank first line of a list therefore gives 0, meaning nothing chosen.
    if (texto.trimmed().isEmpty())
        return 0;
    bool ok = false;
    // Reads in base ten, so leading zeros are harmless: "007" gives 7.
    const int n = texto.trimmed().toInt(&ok);
    if (!ok)
        throw Error(QStringLiteral("'%1' não é uma opção válida da lista.").arg(entrada.trimmed()));
    return n;
}

// Starts the list with an empty line, so that the user can choose nothing, then adds one line per
// row in the order of the query.
QStringList linhas(Session &session, const QString &sql, const std::function<QString(const QSqlQuery &)> &linha)
{
    QStringList l{QString()};
    QSqlQuery q = session.exec(sql);
    while (q.next())
        l << linha(q);
    return l;
}

} // namespace

ContasDeUsuario::ContasDeUsuario(Session &session, const DireitosDoUsuario &quemAge, const Clock &clock)
    : m_session(session)
    , m_quemAge(quemAge)
    , m_clock(clock)
{
}

QString ContasDeUsuario::DireitoDaTela()
{
    return QStringLiteral("CadastrodeUsurios1");
}

void ContasDeUsuario::exigirTela() const
{
    m_quemAge.exigir(DireitoDaTela(), QStringLiteral("manter contas de usuários"));
}

// The screen's right is not enough to make administrators: otherwise a plain user who maintains
// accounts could raise any of them, their own included, above themselves.
void ContasDeUsuario::exigirPodeTornarAdministrador() const
{
    if (!m_quemAge.administrador())
        throw Error(QStringLiteral("Somente um administrador pode conceder direitos de administrador."));
}

// The right's name is compared without regard to case, in the way the database's dialect needs,
// while the user code relies on codigo() for its capitals. Both are bound as values; only the
// comparison is put into the SQL text.
bool ContasDeUsuario::TemDireito(const QString &usuario, const QString &direito) const
{
    const Dialect &d = m_session.dialect();
    return m_session
        .scalar(QStringLiteral("SELECT COUNT(*) FROM T_USERSN WHERE CODUSU = ? AND %1")
                    .arg(d.ciEquals(QStringLiteral("CODROT"), QStringLiteral("?"))),
                {codigo(usuario), direito.trimmed()})
        .toInt() > 0;
}

// Deletes first and inserts afterwards, so granting a right twice still leaves one row, and rows
// that spell the right in another case go too. A blank user or right is ignored without an error.
void ContasDeUsuario::DefinirDireito(const QString &usuario, const QString &direito, bool concedido)
{
    if (codigo(usuario).isEmpty() || direito.trimmed().isEmpty())
        return;
    exigirTela();
    // Without the transaction, a failed INSERT would leave the user without a right held before
    // the call.
    Transaction tx(m_session);
    const Dialect &d = m_session.dialect();
    m_session.command(QStringLiteral("DELETE FROM T_USERSN WHERE CODUSU = ? AND %1")
                          .arg(d.ciEquals(QStringLiteral("CODROT"), QStringLiteral("?"))),
                      {codigo(usuario), direito.trimmed()});
    if (concedido)
        m_session.command(QStringLiteral("INSERT INTO T_USERSN (CODUSU, CODROT) VALUES (?, ?)"),
                          {codigo(usuario), direito.trimmed()});
    tx.commit();
}

QList<int> ContasDeUsuario::EmpresasDoUsuario(const QString &usuario) const
{
    QList<int> empresas;
    QSqlQuery q = m_session.exec(QStringLiteral("SELECT CODEMP FROM T_USERE WHERE CODUSU = ? ORDER BY CODEMP"),
                                 {codigo(usuario)});
    while (q.next())
        empresas << q.value(0).toInt();
    return empresas;
}

// Works like DefinirDireito: the link is removed and, when wanted, inserted again, so repeating
// the call does not double it.
void ContasDeUsuario::DefinirEmpresa(const QString &usuario, int empresa, bool vinculada)
{
    if (codigo(usuario).isEmpty())
        return;
    exigirTela();
    Transaction tx(m_session);
    m_session.command(QStringLiteral("DELETE FROM T_USERE WHERE CODUSU = ? AND CODEMP = ?"), {codigo(usuario), empresa});
    if (vinculada)
        m_session.command(QStringLiteral("INSERT INTO T_USERE (CODUSU, CODEMP) VALUES (?, ?)"),
                          {codigo(usuario), empresa});
    tx.commit();
}

QStringList ContasDeUsuario::EntradasDosPortadores() const
{
    return linhas(m_session, QStringLiteral("SELECT CDBAN, DEBAN FROM T_BCO WHERE ATIVO = 'S' ORDER BY COD"),
                  [](const QSqlQuery &q) {
                      // The bank code before the first hyphen is the part read back, the same form
                      // in which the general settings take a portfolio.
                      return q.value(0).toString().trimmed() + u'-' + q.value(1).toString().trimmed();
                  });
}

// Lines look like "007 - NOME"; VendedorDaEntrada cuts them at the first hyphen, so nothing with a
// hyphen may come before the code.
QStringList ContasDeUsuario::EntradasDosVendedores() const
{
    return linhas(m_session, QStringLiteral("SELECT CDVEN, DEVEN FROM T_VENDE WHERE ATIVOSN = 'S' ORDER BY CDVEN"),
                  [](const QSqlQuery &q) {
                      return tresDigitos(q.value(0).toInt()) + QStringLiteral(" - ") + q.value(1).toString().trimmed();
                  });
}

// Gives the same line as the list does, so that it can be found there. A salesperson who is no
// longer active is missing from the list and gives an empty text here too.
QString ContasDeUsuario::EntradaDoVendedor(int cdven) const
{
    if (cdven <= 0)
        return {};
    QSqlQuery q = m_session.exec(QStringLiteral("SELECT DEVEN FROM T_VENDE WHERE CDVEN = ? AND ATIVOSN = 'S'"), {cdven});
    return q.next() ? tresDigitos(cdven) + QStringLiteral(" - ") + q.value(0).toString().trimmed() : QString();
}

QStringList ContasDeUsuario::EntradasDosTecnicos() const
{
    return linhas(m_session, QStringLiteral("SELECT AUTOCOD, NOME FROM T_TECNICO ORDER BY NOME, AUTOCOD"),
                  [](const QSqlQuery &q) {
                      // Two blanks and no hyphen: TecnicoDaEntrada reads the first three
                      // characters, so the padding to three digits is part of the format.
                      return tresDigitos(q.value(0).toInt()) + QStringLiteral("  ") + q.value(1).toString().trimmed();
                  });
}

QString ContasDeUsuario::EntradaDoTecnico(int codtec) const
{
    if (codtec <= 0)
        return {};
    QSqlQuery q = m_session.exec(QStringLiteral("SELECT NOME FROM T_TECNICO WHERE AUTOCOD = ?"), {codtec});
    return q.next() ? tresDigitos(codtec) + QStringLiteral("  ") + q.value(0).toString().trimmed() : QString();
}

QStringList ContasDeUsuario::EntradasDosSetores() const
{
    return linhas(m_session, QStringLiteral("SELECT CDSBDEP, DESBDEP FROM T_SUBDEP ORDER BY DESBDEP, CDSBDEP"),
                  [](const QSqlQuery &q) {
                      return tresDigitos(q.value(0).toInt()) + QStringLiteral("  ") + q.value(1).toString().trimmed();
                  });
}

// Searches by the sector's name, not its code. The column is trimmed in the SQL because the
// parameter is trimmed as well; when two sectors share a name, the lowest code wins.
QString ContasDeUsuario::EntradaDoSetor(const QString &setor) const
{
    if (setor.trimmed().isEmpty())
        return {};
    QSqlQuery q = m_session.exec(
        QStringLiteral("SELECT CDSBDEP, DESBDEP FROM T_SUBDEP WHERE TRIM(DESBDEP) = ? ORDER BY CDSBDEP"), {setor.trimmed()});
    return q.next() ? tresDigitos(q.value(0).toInt()) + QStringLiteral("  ") + q.value(1).toString().trimmed() : QString();
}

int ContasDeUsuario::VendedorDaEntrada(const QString &entrada)
{
    // "007 - NOME" is cut to "007 " and gives 7. A hyphen inside the name does not matter, since
    // only the first part is used.
    return codigoDaEntrada(entrada.section(u'-', 0, 0), entrada);
}

int ContasDeUsuario::TecnicoDaEntrada(const QString &entrada)
{
    return codigoDaEntrada(entrada.left(3), entrada);
}

QString ContasDeUsuario::SetorDaEntrada(const QString &entrada)
{
    // Skips the three digits and the first blank, and trim removes the second: "012  BALCAO" gives
    // "BALCAO". An empty line gives an empty name.
    return entrada.mid(4).trimmed();
}

// Reads a percentage typed with a decimal comma; an empty text gives zero, and campo only names
// the field in the error.
Currency ContasDeUsuario::PercentualDigitado(const QString &texto, const QString &campo)
{
    QString t = texto;
    // Dots are taken as thousands separators, so "1.234,50" is parsed as "1234,50". Hyphens and
    // slashes go as well, which means "-5" is read as 5.
    t.remove(u'.').remove(u'-').remove(u'/');
    t = t.trimmed();
    if (t.isEmpty())
        return {};
    const std::optional<Currency> valor = Currency::parse(t);
    if (!valor)
        throw Error(QStringLiteral("'%1' não é um número válido (%2).").arg(texto.trimmed(), campo));
    return *valor;
}

QString ContasDeUsuario::PercentualMostrado(Currency valor)
{
    return valor.toString(2, false);
}

QString ContasDeUsuario::MascaraDoWhatsApp(const QString &texto)
{
    // One or two characters are left alone, so the mask does not get in the way when typing starts
    // or the field is being emptied. Its eleven places are two for the area code and nine for the
    // number.
    if (texto.size() <= 2)
        return texto;
    return PreencheMascara(SoNumeros(texto), QStringLiteral("(**) * ****-****"));
}

// Splits by position after dropping everything but digits: "(11) 9 1234-5678" gives "11" and
// "912345678". Digits after the eleventh are lost, and a short text gives a short or empty second
// part.
QPair<QString, QString> ContasDeUsuario::DddEFoneDoWhatsApp(const QString &texto)
{
    const QString d = SoNumeros(texto);
    return {d.left(2), d.mid(2, 9)};
}

// Collects the menu items whose hint equals the given right. Many items may have no hint, so an
// empty right returns at once instead of matching them.
QList<SubDireito> ContasDeUsuario::SubDireitos(const QString &direito, const QList<ItemDoMenu> &catalogo)
{
    QList<SubDireito> l;
    if (direito.isEmpty())
        return l;
    for (const ItemDoMenu &item : catalogo) {
        if (item.hint != direito)
            continue;
        // The text after the first bar is the caption to show: "Itens|Excluir" gives "Excluir".
        // Without a bar the caption stays empty, but the item is still listed.
        const qsizetype barra = item.caption.indexOf(u'|');
        l.append({barra < 0 ? QString() : item.caption.mid(barra + 1).trimmed(), item.nome});
    }
    return l;
}

bool ContasDeUsuario::Existe(const QString &usuario) const
{
    return m_session.scalar(QStringLiteral("SELECT COUNT(*) FROM T_USERS WHERE CDUSU = ?"), {codigo(usuario)}).toInt() > 0;
}

// Leaves out the account about to change, so a result of 0 means that it is the last one able to
// administer the system.
int ContasDeUsuario::OutrosAdministradoresAtivos(const QString &exceto) const
{
    return m_session
        .scalar(QStringLiteral("SELECT COUNT(*) FROM T_USERS WHERE ADM = 'S' AND ATIVO = 'S' AND CDUSU <> ?"),
                {codigo(exceto)})
        .toInt();
}

// Creates a plain account: ADM is fixed to "N", so no administrator check is needed here. The
// password is not trimmed, since blanks may be part of it, and only its hash is stored.
void ContasDeUsuario::NovoUsuario(const QString &usuario, const QString &nome, const QString &senha, bool ativo)
{
    exigirTela();
    if (codigo(usuario).isEmpty() || nome.trimmed().isEmpty() || senha.isEmpty())
        throw Error(QStringLiteral("Favor informar os campos obrigatórios!!!"));
    if (Existe(usuario))
        throw Error(QStringLiteral("Usuário já cadastrado!"));
    TT_USERS u;
    u.SetCDUSU(codigo(usuario));
    u.SetDEUSU(nome.trimmed().toUpper());
    u.SetSENHA(PasswordHash::hash(senha));
    u.SetADM(QStringLiteral("N"));
    u.SetATIVO(ativo ? QStringLiteral("S") : QStringLiteral("N"));
    u.SetCreatedAt(m_clock.now());
    u.SetUpdatedAt(m_clock.now());
    orm::TSimpleDAO<TT_USERS>(orm::TSimpleQuery::New(m_session)).Insert(u);
}

QStringList ContasDeUsuario::EntradasDaEmpresaDoCaixa() const
{
    QStringList entradas{QString()};
    QSqlQuery q = m_session.exec(QStringLiteral("SELECT CDEMP, APELIDO FROM T_EMP ORDER BY CDEMP"));
    // The nickname is filled in by the last arg call, so a "%1" inside it would stay as it is and
    // not be replaced.
    while (q.next())
        entradas << QStringLiteral("%1 - %2").arg(q.value(0).toInt(), 3, 10, QLatin1Char('0')).arg(q.value(1).toString().trimmed());
    return entradas;
}

QString ContasDeUsuario::EntradaDaEmpresaDoCaixa(int empresa) const
{
    if (empresa <= 0)
        return {};
    QSqlQuery q = m_session.exec(QStringLiteral("SELECT APELIDO FROM T_EMP WHERE CDEMP = ?"), {empresa});
    if (!q.next())
        return {};
    return QStringLiteral("%1 - %2").arg(empresa, 3, 10, QLatin1Char('0')).arg(q.value(0).toString().trimmed());
}

int ContasDeUsuario::EmpresaDoCaixa(const QString &entrada)
{
    // Unlike the salesperson and technician lines, a text that is no number does not raise: it
    // gives 0, as the empty line does, which Salvar accepts as no company.
    return entrada.left(3).trimmed().toInt();
}

// Checks against the stored row and not only against u, then inserts or updates. It changes u on
// the way (code, password hash, dates), so after an error the caller's object may be partly
// altered though nothing was saved.
void ContasDeUsuario::Salvar(TT_USERS &u, const QString &novaSenha, bool novo)
{
    exigirTela();
    // Comes first because the checks below and the stored row must see the same code.
    u.SetCDUSU(codigo(u.CDUSU()));
    if (u.CDUSU().isEmpty())
        throw Error(QStringLiteral("Informe o usuário!"));
    if (u.EMPCX() > 0
        && m_session.scalar(QStringLiteral("SELECT COUNT(*) FROM T_EMP WHERE CDEMP = ?"), {u.EMPCX()}).toInt() == 0)
        throw Error(QStringLiteral("A empresa %1 escolhida para o caixa não está cadastrada.").arg(u.EMPCX()));
    const bool seraAdm = u.ADM() == u"S";
    const bool seraAtivo = u.ATIVO() == u"S";

    // Opened before the old state is read, so that the checks and the write belong to one
    // transaction; an error raised from here on leaves before commit.
    Transaction tx(m_session);
    QString admAntes, ativoAntes, senhaAntes;
    {
        // Searches by CODIGO, so the old values are found even if the user code was edited. For a
        // new account the three texts stay empty, which counts as not having been an
        // administrator.
        QSqlQuery q = m_session.exec(QStringLiteral("SELECT ADM, ATIVO, SENHA FROM T_USERS WHERE CODIGO = ?"), {u.CODIGO()});
        if (!novo && q.next()) {
            admAntes = q.value(0).toString();
            ativoAntes = q.value(1).toString();
            senhaAntes = q.value(2).toString();
        }
    }
    if (novo && Existe(u.CDUSU()))
        throw Error(QStringLiteral("Usuário já cadastrado!"));
    // Only the step up to administrator needs one: an account that already was can be saved by
    // anybody with the screen's right.
    if (seraAdm && admAntes != u"S")
        exigirPodeTornarAdministrador();
    const bool eraAdmAtivo = admAntes == u"S" && ativoAntes == u"S";
    // Applies when an active administrator loses either quality. With a single one, saving it with
    // ATIVO "N" finds 0 others and raises; with two, it passes.
    if (eraAdmAtivo && !(seraAdm && seraAtivo) && OutrosAdministradoresAtivos(u.CDUSU()) == 0)
        throw Error(QStringLiteral("É preciso manter pelo menos um administrador ativo no sistema."));

    // An empty new password means unchanged: the hash is taken from the stored row, whatever
    // u.SENHA() held on arrival.
    if (!novaSenha.isEmpty())
        u.SetSENHA(PasswordHash::hash(novaSenha));
    else
        u.SetSENHA(senhaAntes);
    // Must follow the lines above, which settle the final hash. A new account may be saved without
    // a password as long as it is inactive.
    if (seraAtivo && u.SENHA().isEmpty())
        throw Error(QStringLiteral("Informe uma senha para o usuário antes de ativá-lo."));

    // Read once so that the dates of one save are equal.
    const QDateTime agora = m_clock.now();
    u.SetDTALTUSE(agora);
    u.SetUpdatedAt(agora);
    orm::TSimpleDAO<TT_USERS> dao(orm::TSimpleQuery::New(m_session));
    if (novo) {
        u.SetCreatedAt(agora);
        dao.Insert(u);
    } else {
        dao.Update(u);
    }
    tx.commit();
}

void ContasDeUsuario::Excluir(const QString &usuario)
{
    exigirTela();
    const QString cod = codigo(usuario);
    if (cod.isEmpty())
        return;
    Transaction tx(m_session);
    // Only an active administrator can be the last one, so other accounts, or a code that does not
    // exist, skip the count of the others.
    const bool admAtivo = m_session
                              .scalar(QStringLiteral("SELECT COUNT(*) FROM T_USERS WHERE CDUSU = ? AND ADM = 'S' AND ATIVO = 'S'"),
                                      {cod})
                              .toInt() > 0;
    if (admAtivo && OutrosAdministradoresAtivos(cod) == 0)
        throw Error(QStringLiteral("Não é possível excluir o último administrador do sistema."));
    m_session.command(QStringLiteral("DELETE FROM T_USERS WHERE CDUSU = ?"), {cod});
    // Rights and company links are tied by the code alone; left behind, they would pass to a later
    // account with the same code.
    m_session.command(QStringLiteral("DELETE FROM T_USERSN WHERE CODUSU = ?"), {cod});
    m_session.command(QStringLiteral("DELETE FROM T_USERE WHERE CODUSU = ?"), {cod});
    tx.commit();
}

// Replaces the destination completely, even if it exists: its account, rights and companies are
// deleted, and an account with the origin's limits, rights and companies takes their place.
void ContasDeUsuario::CopiarDireitos(const QString &origem, const QString &destino)
{
    exigirTela();
    const QString de = codigo(origem);
    const QString para = codigo(destino);
    if (para.isEmpty())
        throw Error(QStringLiteral("Informe o nome do usuário de destino!"));
    // With equal codes, the deletes below would remove the very rows that are to be copied.
    if (de == para)
        throw Error(QStringLiteral("O usuário de destino deve ser diferente do usuário de origem."));

    Transaction tx(m_session);
    QSqlQuery q = m_session.exec(
        QStringLiteral("SELECT ADM, ATIVO, DESCMAX, DESCMAXCOL, ACRMAXCOL FROM T_USERS WHERE CDUSU = ?"), {de});
    if (!q.next())
        throw Error(QStringLiteral("Usuário de origem não encontrado: %1").arg(de));
    // Anything but "S", a null included, is copied as "N".
    const QString adm = q.value(0).toString() == u"S" ? QStringLiteral("S") : QStringLiteral("N");
    const Currency descmax = Currency::fromVariant(q.value(2));
    const Currency descmaxcol = Currency::fromVariant(q.value(3));
    const Currency acrmaxcol = Currency::fromVariant(q.value(4));
    // The values are already copied out, so the query is closed before other commands run on the
    // connection.
    q.finish();

    // Copying from an administrator makes another one, so the same rule as in Salvar applies. It
    // is checked before the first delete.
    if (adm == u"S")
        exigirPodeTornarAdministrador();
    const bool destinoAdmAtivo =
        m_session.scalar(QStringLiteral("SELECT COUNT(*) FROM T_USERS WHERE CDUSU = ? AND ADM = 'S' AND ATIVO = 'S'"), {para})
            .toInt() > 0;
    // The copy starts inactive, so it can never stand in for an administrator.
    if (destinoAdmAtivo && OutrosAdministradoresAtivos(para) == 0)
        throw Error(QStringLiteral("É preciso manter pelo menos um administrador ativo no sistema."));

    // The old rows go before the new ones are written, so that neither the account nor its rights
    // and links end up twice.
    m_session.command(QStringLiteral("DELETE FROM T_USERS WHERE CDUSU = ?"), {para});
    m_session.command(QStringLiteral("DELETE FROM T_USERSN WHERE CODUSU = ?"), {para});
    m_session.command(QStringLiteral("DELETE FROM T_USERE WHERE CODUSU = ?"), {para});

    TT_USERS u;
    u.SetCDUSU(para);
    u.SetDEUSU(para);
    // With an empty hash and ATIVO "N", the account waits for its own password: Salvar refuses to
    // activate it before one is given.
    u.SetSENHA(QString());
    u.SetADM(adm);
    u.SetATIVO(QStringLiteral("N"));
    u.SetDESCMAX(descmax);
    u.SetDESCMAXCOL(descmaxcol);
    u.SetACRMAXCOL(acrmaxcol);
    u.SetCreatedAt(m_clock.now());
    u.SetUpdatedAt(m_clock.now());
    orm::TSimpleDAO<TT_USERS>(orm::TSimpleQuery::New(m_session)).Insert(u);

    // The first "?" is a constant in each copied row and the second picks the origin, hence the
    // order para, de. An origin without rights simply copies no rows.
    m_session.command(QStringLiteral("INSERT INTO T_USERSN (CODUSU, CODROT) SELECT ?, CODROT FROM T_USERSN WHERE CODUSU = ?"),
                      {para, de});
    m_session.command(QStringLiteral("INSERT INTO T_USERE (CODUSU, CODEMP) SELECT ?, CODEMP FROM T_USERE WHERE CODUSU = ?"),
                      {para, de});
    tx.commit();
}

} // namespace vx::shell
