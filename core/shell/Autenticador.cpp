/*
 * Checks a login and supplies what the login form shows around it. A typed user code is
 * normalised, passed through the throttle, looked up among the active users and checked against
 * the stored hash, and the outcome goes back to the same throttle. The company list is built as
 * texts that start with the company code, and CodigoDaEntrada reads that code back from a chosen
 * entry, so the two formats must change together.
 */
#include "core/shell/Autenticador.h"

#include "core/shell/Senhas.h"
#include "core/db/Session.h"
#include "core/db/ValoresSql.h"
#include "core/entities/TT_USERS.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/Clock.h"
#include "core/util/ControleDeTentativas.h"
#include "core/util/PasswordHash.h"

namespace vx::shell {

namespace {
// The login's lines in the application log go under its form.
const QString FormDoLog = QStringLiteral("PasswordDlg");

// A hash no password is known to match, made once with the cost of every
// stored one: a code with no active user is checked against it, so the time
// of the answer does not tell whether the user exists.
const QString &HashFicticio()
{
    static const QString hash = PasswordHash::hash(QStringLiteral("vendrix: nenhum usuário tem esta senha"));
    return hash;
}
} // namespace

Autenticador::Autenticador(Session &session, ControleDeTentativas &tentativas)
    : m_session(session)
    , m_tentativas(tentativas)
{
}

QString Autenticador::MensagemDeFalha()
{
    return QStringLiteral("Falha na autenticação, Por favor, confirmar o usuário e senha!");
}

std::unique_ptr<TT_USERS> Autenticador::ValidarUsuario(const QString &usuario, const QString &senha)
{
    // The throttle, the log and the query share this one form, so " ana " and "ANA" count their
    // failures together.
    const QString codigo = usuario.trimmed().toUpper();
    const QString quem = QStringLiteral("usuário ") + codigo;
    // Runs before the query and the hash check: a code that must wait throws here and reaches
    // neither.
    ExigirAcessoLiberado(m_tentativas, codigo, quem, FormDoLog);
    orm::TSimpleDAO<TT_USERS> dao(orm::TSimpleQuery::New(m_session));
    orm::TEntityList<TT_USERS> lista;
    dao.SQL().Where(QStringLiteral("CDUSU = :CDUSU AND ATIVO = 'S'")).Param(QStringLiteral("CDUSU"), codigo).End().Find(lista);
    // If several active rows carry the code, the first whose hash matches wins. Its entity is
    // moved out of the list, which is not used again.
    for (auto &u : lista) {
        if (VerificarSenha(senha, u->SENHA())) {
            m_tentativas.registrarSucesso(codigo);
            return std::move(u);
        }
    }
    // With rows present the loop has already spent a hash check, so just the empty list needs one
    // here; its result is dropped.
    if (lista.empty())
        VerificarSenha(senha, HashFicticio());
    // An unknown code and a wrong password both end here, with the same record and the same null.
    RegistrarFalhaDeAcesso(m_tentativas, codigo, quem, FormDoLog);
    return nullptr;
}

QList<EmpresaDoUsuario> Autenticador::CarregarEmpresasDoUsuario(const QString &usuario)
{
    QList<EmpresaDoUsuario> empresas;
    // EXISTS tests the city without multiplying rows when T_CID holds it twice, and DISTINCT folds
    // repeated user-company links into one entry.
    QSqlQuery q = m_session.exec(
        QStringLiteral("SELECT DISTINCT E.CDEMP, E.APELIDO FROM T_EMP E "
                       "JOIN T_USERE U ON U.CODEMP = E.CDEMP "
                       "WHERE U.CODUSU = ? AND EXISTS (SELECT 1 FROM T_CID C WHERE C.DECID = E.CIDEMP AND C.UF = E.ESTEMP) "
                       "ORDER BY E.CDEMP"),
        {usuario.trimmed().toUpper()});
    while (q.next()) {
        const int cdemp = q.value(0).toInt();
        empresas.append({cdemp, TextoDaEmpresa(cdemp, q.value(1).toString())});
    }
    return empresas;
}

QString Autenticador::TextoDaEmpresa(int cdemp, const QString &apelido)
{
    // Company 7 with "LOJA" gives "007 - LOJA"; 1234 keeps its four digits. The name goes in last,
    // so a "%1" inside it stays as text.
    return QStringLiteral("%1 - %2").arg(cdemp, 3, 10, QLatin1Char('0')).arg(apelido);
}

bool Autenticador::ConferirDataDoServidor(Session &session, const Clock &clock)
{
    const QVariant valor = session.scalar(QStringLiteral("SELECT ") + session.dialect().now());
    const QDateTime servidor = sql::lerMomento(valor);
    const QString formato = QStringLiteral("dd/MM/yy");
    // Compares the day alone, so differing hours pass. An invalid server moment formats as empty
    // text and matches no real date.
    return servidor.toString(formato) == clock.now().toString(formato);
}

int Autenticador::CodigoDaEntrada(const QString &entrada)
{
    // "007 - LOJA" is cut to "007 " and read in base 10 as 7. Text without a leading number fails
    // the conversion and gives 0.
    return entrada.section(u'-', 0, 0).trimmed().toInt();
}

} // namespace vx::shell
