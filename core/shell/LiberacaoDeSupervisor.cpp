/*
 * Decides whether a typed user code and password may release an operation, and tells the dialog
 * the discount to report and whether to close. Conferir takes the mode's row from a constant
 * table, then either checks the logged user's own password hash or has the database lookup find
 * the user and afterwards the rights row. With an attempt brake given, both paths ask it before
 * checking the password and report the outcome to it afterwards. Rows are found by position, so a
 * mode's number must equal its place in the table.
 */
#include "core/shell/LiberacaoDeSupervisor.h"

#include "core/db/Session.h"
#include "core/shell/Senhas.h"
#include "core/util/ControleDeTentativas.h"

#include <array>

namespace vx::shell {

namespace {

using D = DescontoDoModo;
using A = AvisoAoPedido;

// The fifteen modes, by Tag.
constexpr std::array<ModoDaLiberacao, 15> Modos{{
    {0, "venderabaixodopreomnimo1", D::DoAutorizador, true, false, A::Autorizador, false},
    {1, nullptr, D::Nenhum, false, false, A::Nenhum, false},
    {2, "cancelarcupomfiscal1", D::DoAutorizador, false, true, A::Nenhum, true},
    {3, "vendesemsaldolocal", D::DoAutorizador, true, false, A::RequisitanteAdministrador, false},
    {4, "cancelarcupomfiscal1", D::DoAdministrador, false, false, A::Nenhum, false},
    {5, "autorizarepeticaodeocdocliente", D::DoAdministrador, false, false, A::Nenhum, true},
    {6, "autorizacaodescontopdv", D::DoAutorizador, false, false, A::Nenhum, false},
    {7, "AutorizaTroca1", D::DoAdministrador, false, false, A::Nenhum, false},
    {8, "CancelarRequiciesEntreLojas1", D::DoAdministrador, false, false, A::Nenhum, false},
    {9, "BaixarRequiesentrelojas1", D::DoAdministrador, false, false, A::Nenhum, true},
    {10, "FaturamentoSalvaroEndereodeEntregadoPedido1", D::DoAdministrador, false, false, A::Nenhum, false},
    {11, "CancelarItemdaComanda1", D::Nenhum, true, false, A::Nenhum, false},
    {12, "CancelarItemouAtendimentonoPDV1", D::Nenhum, true, false, A::Nenhum, true},
    {13, "", D::Nenhum, true, false, A::Nenhum, true},
    {14, "AutorizarAcessoaComanda1", D::Nenhum, true, false, A::Nenhum, true},
}};

// Trimmed and capitalised because the user lookup ignores case too: " ana " and "ANA" both give
// "supervisor:ANA" and share one count of failures.
QString chaveDoFreio(const QString &usuario)
{
    return QStringLiteral("supervisor:") + usuario.trimmed().toUpper();
}

QString quem(const QString &usuario)
{
    return QStringLiteral("usuário ") + usuario.trimmed().toUpper();
}

const QString Onde = QStringLiteral("TF_LiberaDesconto");

} // namespace

ITelaDoPedidoDeVendas::~ITelaDoPedidoDeVendas() = default;

TDMLiberaDesconto::TDMLiberaDesconto(Session &session, ControleDeTentativas *tentativas)
    : m_session(session), m_tentativas(tentativas)
{
}

TVariosRetornos TDMLiberaDesconto::AnalizaSePodeVenderAbaixoDoPrecoMinimo(const QString &Usuario,
                                                                         const QString &Senha, const QString &Rotina)
{
    // Stays at its defaults until a password verifies, so an empty Cdusu means refusal to the
    // caller.
    TVariosRetornos r;
    const QString codigo = Usuario.trimmed();
    const QString senha = Senha.trimmed();
    const QString chave = chaveDoFreio(codigo);
    // Comes before the query, so a code that must wait gets no password check. An empty code has
    // no count of its own.
    if (m_tentativas && !codigo.isEmpty())
        ExigirAcessoLiberado(*m_tentativas, chave, quem(codigo), Onde);
    bool achou = false;
    if (!codigo.isEmpty() && !senha.isEmpty()) {
        const Dialect &d = m_session.dialect();
        QSqlQuery q = m_session.exec(QStringLiteral("SELECT CDUSU, SENHA, ADM, DESCMAX FROM T_USERS WHERE %1 "
                                                    "AND ATIVO = 'S' ORDER BY CDUSU")
                                         .arg(d.ciEquals(QStringLiteral("CDUSU"), QStringLiteral("?"))),
                                     {codigo});
        // The comparison ignores case, so several stored codes may match; the first in CDUSU order
        // whose hash verifies wins.
        while (q.next()) {
            if (!VerificarSenha(senha, q.value(1).toString().trimmed()))
                continue;
            achou = true;
            r.Cdusu = q.value(0).toString();
            r.Adm = q.value(2).toString().trimmed().toUpper() == u"S";
            r.DescMax = Currency::fromVariant(q.value(3));
            break;
        }
        q.finish();
    }
    // Unknown code, inactive user, wrong password and blank password all end here alike, and each
    // counts as a failure if a code was typed.
    if (!achou) {
        if (m_tentativas && !codigo.isEmpty())
            RegistrarFalhaDeAcesso(*m_tentativas, chave, quem(codigo), Onde);
        return r;
    }
    // The password alone makes the success: a missing right, found further down, is not recorded
    // as a failed attempt.
    if (m_tentativas)
        m_tentativas->registrarSucesso(chave);
    // An empty routine names no right: a rights row with an empty code
    // must not pass everything that forgets to name its routine.
    const QString rotina = Rotina.trimmed();
    if (rotina.isEmpty())
        return r;
    const Dialect &d = m_session.dialect();
    // Uses the code as stored in the matched row, not as typed.
    QSqlQuery n = m_session.exec(QStringLiteral("SELECT CODROT FROM T_USERSN WHERE %1 AND %2")
                                     .arg(d.ciEquals(QStringLiteral("CODUSU"), QStringLiteral("?")),
                                          d.ciEquals(QStringLiteral("CODROT"), QStringLiteral("?"))),
                                 {r.Cdusu.trimmed(), rotina});
    if (n.next())
        r.Codrot = n.value(0).toString().trimmed().toLower();
    n.finish();
    return r;
}

const ModoDaLiberacao *TDMLiberaDesconto::Modo(int modo)
{
    if (modo < 0 || modo >= int(Modos.size()))
        return nullptr;
    return &Modos[std::size_t(modo)];
}

QString TDMLiberaDesconto::RotinaDoModo(int modo, const QString &rotinaDoChamador)
{
    // Null and empty differ here: null checks no right, empty takes the caller's. Null must be
    // ruled out before the first character is read.
    const ModoDaLiberacao *m = Modo(modo);
    if (!m || !m->rotina)
        return {};
    if (!*m->rotina)
        return rotinaDoChamador;
    return QString::fromLatin1(m->rotina);
}

TDMLiberaDesconto::Decisao TDMLiberaDesconto::Conferir(int modo, const QString &usuario, const QString &senha,
                                                       const QString &rotinaDoChamador, const QString &usuarioLogado,
                                                       const QString &senhaDoLogado)
{
    // Starts as a refusal that keeps the dialog open, which is also the answer for an unknown
    // mode.
    Decisao d;
    const ModoDaLiberacao *m = Modo(modo);
    if (!m)
        return d;
    if (!m->rotina) {
        // One's own password again: no administrator shortcut, the same brake.
        const QString codigo = usuario.trimmed();
        const QString chave = chaveDoFreio(codigo);
        if (m_tentativas && !codigo.isEmpty())
            ExigirAcessoLiberado(*m_tentativas, chave, quem(codigo), Onde);
        // The test for an empty code matters: without it, a blank code would equal a blank logged
        // user.
        d.ok = !codigo.isEmpty() && codigo.compare(usuarioLogado.trimmed(), Qt::CaseInsensitive) == 0
               && VerificarSenha(senha.trimmed(), senhaDoLogado.trimmed());
        if (m_tentativas && !codigo.isEmpty()) {
            if (d.ok)
                m_tentativas->registrarSucesso(chave);
            else
                RegistrarFalhaDeAcesso(*m_tentativas, chave, quem(codigo), Onde);
        }
        d.fechar = d.ok || m->fechaNaFalha;
        return d;
    }
    d.retorno = AnalizaSePodeVenderAbaixoDoPrecoMinimo(usuario, senha, RotinaDoModo(modo, rotinaDoChamador));
    const TVariosRetornos &r = d.retorno;
    // A verified password is not enough for anyone but an administrator; the rights row must have
    // been found too.
    const bool temDireito = !r.Cdusu.isEmpty() && !r.Codrot.isEmpty();
    // Tested before the right, so an administrator passes without a rights row and, in mode 2,
    // even with a DescMax of 0.
    if (r.Adm) {
        d.ok = true;
        if (m->desconto != DescontoDoModo::Nenhum)
            d.descmax = 100;
    } else if (temDireito) {
        // A right holder with a DescMax of 15 reports 15 in mode 0, but 0 in mode 5, which reports
        // a discount for administrators only.
        if (m->desconto == DescontoDoModo::DoAutorizador)
            d.descmax = r.DescMax.toDouble();
        d.ok = !m->direitoExigeDesconto || r.DescMax > Currency();
    }
    if (d.ok) {
        d.fechar = true;
        return d;
    }
    // The branch above may have copied the right holder's discount before refusing him.
    d.descmax = 0;
    // In mode 2 a user without the right may try again, while a right holder with no discount
    // closes the dialog.
    d.fechar = m->fechaNaFalha || (m->direitoExigeDesconto && temDireito);
    return d;
}

} // namespace vx::shell
