#include "core/shell/LiberacaoDeSupervisor.h"

#include "core/db/Session.h"
#include "core/shell/Senhas.h"
#include "core/util/ControleDeTentativas.h"

namespace vx::shell {

namespace {

QString chaveDoFreio(const QString &usuario)
{
    return QStringLiteral("supervisor:") + usuario.trimmed().toUpper();
}

} // namespace

TDMLiberaDesconto::TDMLiberaDesconto(Session &session, ControleDeTentativas *tentativas)
    : m_session(session), m_tentativas(tentativas)
{
}

TVariosRetornos TDMLiberaDesconto::AnalizaSePodeVenderAbaixoDoPrecoMinimo(const QString &Usuario,
                                                                         const QString &Senha, const QString &Rotina)
{
    TVariosRetornos r;
    const QString codigo = Usuario.trimmed();
    const QString senha = Senha.trimmed();
    if (codigo.isEmpty() || senha.isEmpty())
        return r;
    const QString chave = chaveDoFreio(codigo);
    if (m_tentativas)
        m_tentativas->exigirLiberado(chave);
    const Dialect &d = m_session.dialect();
    QSqlQuery q = m_session.exec(QStringLiteral("SELECT CDUSU, SENHA, ADM, DESCMAX FROM T_USERS WHERE %1 "
                                                "AND ATIVO = 'S' ORDER BY CDUSU")
                                     .arg(d.ciEquals(QStringLiteral("CDUSU"), QStringLiteral("?"))),
                                 {codigo});
    bool achou = false;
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
    if (!achou) {
        if (m_tentativas)
            m_tentativas->registrarFalha(chave);
        return r;
    }
    if (m_tentativas)
        m_tentativas->registrarSucesso(chave);
    QSqlQuery n = m_session.exec(QStringLiteral("SELECT CODROT FROM T_USERSN WHERE %1 AND %2")
                                     .arg(d.ciEquals(QStringLiteral("CODUSU"), QStringLiteral("?")),
                                          d.ciEquals(QStringLiteral("CODROT"), QStringLiteral("?"))),
                                 {r.Cdusu, Rotina.trimmed()});
    if (n.next())
        r.Codrot = n.value(0).toString().trimmed().toLower();
    n.finish();
    return r;
}

QString TDMLiberaDesconto::RotinaDoModo(int modo, const QString &rotinaDoChamador)
{
    switch (modo) {
    case 0: return QStringLiteral("venderabaixodopreomnimo1");
    case 2: return QStringLiteral("cancelarcupomfiscal1");
    case 3: return QStringLiteral("vendesemsaldolocal");
    case 4: return QStringLiteral("cancelarcupomfiscal1");
    case 5: return QStringLiteral("autorizarepeticaodeocdocliente");
    case 6: return QStringLiteral("autorizacaodescontopdv");
    case 7: return QStringLiteral("AutorizaTroca1");
    case 8: return QStringLiteral("CancelarRequiciesEntreLojas1");
    case 9: return QStringLiteral("BaixarRequiesentrelojas1");
    case 10: return QStringLiteral("FaturamentoSalvaroEndereodeEntregadoPedido1");
    case 11: return QStringLiteral("CancelarItemdaComanda1");
    case 12: return QStringLiteral("CancelarItemouAtendimentonoPDV1");
    case 13: return rotinaDoChamador;
    case 14: return QStringLiteral("AutorizarAcessoaComanda1");
    default: return {};
    }
}

TDMLiberaDesconto::Decisao TDMLiberaDesconto::Conferir(int modo, const QString &usuario, const QString &senha,
                                                       const QString &rotinaDoChamador, const QString &usuarioLogado,
                                                       const QString &senhaDoLogado)
{
    Decisao d;
    if (modo == 1) {
        // One's own password again: no administrator shortcut.
        d.ok = !usuario.trimmed().isEmpty()
               && usuario.trimmed().compare(usuarioLogado.trimmed(), Qt::CaseInsensitive) == 0
               && VerificarSenha(senha.trimmed(), senhaDoLogado.trimmed());
        d.fechar = d.ok;
        return d;
    }
    if (modo < 0 || modo > 14)
        return d;
    d.retorno = AnalizaSePodeVenderAbaixoDoPrecoMinimo(usuario, senha, RotinaDoModo(modo, rotinaDoChamador));
    const TVariosRetornos &r = d.retorno;
    const bool informaDesconto = modo == 0 || modo == 2 || modo == 3 || modo == 6;
    if (r.Adm) {
        d.ok = true;
        if (modo <= 10)
            d.descmax = 100;
    } else if (!r.Codrot.isEmpty() && !r.Cdusu.isEmpty()) {
        if (informaDesconto)
            d.descmax = r.DescMax.toDouble();
        // Mode 2 passes through the right only with a discount to give.
        d.ok = modo != 2 || r.DescMax > Currency();
    }
    if (d.ok) {
        d.fechar = true;
        return d;
    }
    d.descmax = 0;
    const bool modoQueFecha = modo == 0 || modo == 3 || modo == 11 || modo == 12 || modo == 13 || modo == 14;
    d.fechar = modoQueFecha || (modo == 2 && !r.Codrot.isEmpty());
    return d;
}

} // namespace vx::shell
