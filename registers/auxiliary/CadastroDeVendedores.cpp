/*
 * Loads and saves one salesperson row of t_vende, and registers the salesperson's login with the
 * platform. Carregar fills a Vendedor from the row; Salvar normalises its texts, chooses between
 * update and insert, and writes within a transaction. RegistrarAcessoDoVendedor is a separate step
 * fed by Vendedor::Registro(), so it belongs after Salvar, which settles the e-mail and the user
 * it sends. It talks to IRegistroDeAcessos, implemented here by a thin layer over the REST client.
 */
#include "registers/auxiliary/CadastroDeVendedores.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/dm/TDM.h"
#include "core/util/Error.h"
#include "core/util/PasswordHash.h"
#include "core/util/SecretBox.h"

#include <QUrl>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

// Every column the register writes, in the order of its statements.
const QStringList Colunas{u"deven"_s,   u"setorven"_s, u"pcomven"_s,    u"lmtdescven"_s, u"tpcomven"_s, u"metamens"_s,
                          u"percven"_s, u"percrec"_s,  u"email"_s,      u"ramal"_s,      u"ativosn"_s,  u"naosomafat"_s,
                          u"uservpn"_s, u"dtaltven"_s, u"imgperf"_s,    u"tipoven"_s,    u"cdemp"_s,    u"dddven"_s};

constexpr int TempoDoPing = 600; // ms, to connect and to read
// Compared letter by letter with the registry's answer, so any change to this text turns inserts
// into updates.
const QString Validado = u"Login, validado com sucesso!"_s;

// Reduces a stored flag to one of two values: " s" becomes "S", while null, blank or an unknown
// letter becomes `nao`.
QString flag(const QString &v, const QString &sim, const QString &nao)
{
    return v.trimmed().toUpper() == sim ? sim : nao;
}

} // namespace

IRegistroDeAcessos::~IRegistroDeAcessos() = default;

QString Vendedor::Login() const
{
    return uservpn.trimmed().isEmpty() ? email.trimmed() : uservpn.trimmed();
}

TRegistroVendedor Vendedor::Registro() const
{
    // Filled by position: the effective login goes second and the e-mail as it stands third, so
    // the two are equal when there is no VPN user.
    return {deven, Login(), email, dddven, ramal};
}

std::optional<Vendedor> CadastroDeVendedores::Carregar(int cdven, int empresaLogada)
{
    QSqlQuery q = m_session.exec(
        u"SELECT cdven, cdemp, deven, setorven, ramal, dddven, email, uservpn, imgperf, metamens, pcomven, percrec, "
        "lmtdescven, tpcomven, ativosn, naosomafat, tipoven, senha, senhavpn FROM t_vende WHERE cdven = ?"_s,
        {cdven});
    if (!q.next())
        return std::nullopt;
    Vendedor v;
    v.cdven = q.value(0).toInt();
    // A NULL company also reads as 0 and takes the logged company.
    v.cdemp = q.value(1).toInt() == 0 ? empresaLogada : q.value(1).toInt();
    // The pointers follow the order of columns 2 to 8 in the SELECT; moving a column there means
    // moving its pointer here.
    QString *textos[] = {&v.deven, &v.setorven, &v.ramal, &v.dddven, &v.email, &v.uservpn, &v.imgperf};
    for (int i = 0; i < 7; ++i)
        *textos[i] = q.value(2 + i).toString().trimmed();
    v.metamens = Currency::fromVariant(q.value(9));
    v.pcomven = Currency::fromVariant(q.value(10));
    v.percrec = Currency::fromVariant(q.value(11));
    v.lmtdescven = q.value(12);
    v.tpcomven = q.value(13).toString().trimmed();
    // A NULL here loads as "N", although a fresh Vendedor starts as "S".
    v.ativosn = flag(q.value(14).toString(), u"S"_s, u"N"_s);
    v.naosomafat = flag(q.value(15).toString(), u"S"_s, u"N"_s);
    v.tipoven = flag(q.value(16).toString(), u"E"_s, u"I"_s);
    // The stored passwords serve just to tell whether there is one; their text never reaches the
    // Vendedor.
    v.temSenha = !q.value(17).toString().trimmed().isEmpty();
    v.temSenhaVpn = !q.value(18).toString().trimmed().isEmpty();
    q.finish();
    return v;
}

int CadastroDeVendedores::Salvar(Vendedor &v, const QString &empresa, int matriz, const QDateTime &agora)
{
    bool numero = false;
    const int digitada = empresa.trimmed().toInt(&numero);
    // An empty box is not a number and gives `matriz`; a typed "0" is a number and is kept as 0.
    v.cdemp = numero ? digitada : matriz;
    v.deven = v.deven.trimmed().toUpper();
    v.email = v.email.trimmed().toLower();
    // Must come after the e-mail is normalised, since Login() falls back to it when the VPN user
    // is blank.
    v.uservpn = v.Login().toLower();
    // Paired with Colunas by position, so both lists change together. PercVenda is derived here:
    // with 30 in percrec, 70 is written to percven.
    QVariantList valores{v.deven,      v.setorven.trimmed().toUpper(),
                         v.pcomven.toVariant(),
                         v.lmtdescven.isNull() ? QVariant() : v.lmtdescven,
                         v.tpcomven,   v.metamens.toVariant(),
                         v.PercVenda().toVariant(),
                         v.percrec.toVariant(),
                         v.email,      v.ramal.trimmed(),
                         v.ativosn,    v.naosomafat,
                         v.uservpn,    procedures::sql::bind(agora),
                         v.imgperf.trimmed(),
                         v.tipoven,    v.cdemp,
                         v.dddven.trimmed()};
    QStringList colunas = Colunas;
    // An untouched password box keeps what is stored; nothing typed is ever
    // written as it was typed.
    if (!v.senha.isEmpty()) {
        // Name and value are appended as a pair, which keeps the two lists aligned for either
        // statement.
        colunas << u"senha"_s;
        valores << PasswordHash::hash(v.senha);
    }
    if (!v.senhaVpn.isEmpty()) {
        colunas << u"senhavpn"_s;
        valores << SecretBox::encrypt(v.senhaVpn);
    }
    // Opened before the existence check, so that the check and the write it decides share one
    // transaction.
    Transaction tx(m_session);
    if (v.cdven > 0 && m_session.scalar(u"SELECT COUNT(*) FROM t_vende WHERE cdven = ?"_s, {v.cdven}).toInt() > 0) {
        QStringList atribuicoes;
        for (const QString &c : colunas)
            atribuicoes << c + u" = ?"_s;
        // The key goes last among the values because its placeholder follows those of the SET
        // list.
        m_session.command(u"UPDATE t_vende SET %1 WHERE cdven = ?"_s.arg(atribuicoes.join(u", "_s)),
                          valores + QVariantList{v.cdven});
    } else {
        // A typed code that does not exist is a new salesperson with the
        // table's next code, never the one typed.
        v.cdven = m_session
                      .scalar(u"INSERT INTO t_vende (%1) VALUES (%2) RETURNING cdven"_s.arg(
                                  colunas.join(u", "_s), QStringList(colunas.size(), u"?"_s).join(u", "_s)),
                              valores)
                      .toInt();
    }
    tx.commit();
    // The flags are worked out before the typed passwords are cleared, and after the commit: a
    // failed write leaves what was typed in `v`.
    v.temSenha = v.temSenha || !v.senha.isEmpty();
    v.temSenhaVpn = v.temSenhaVpn || !v.senhaVpn.isEmpty();
    v.senha.clear();
    v.senhaVpn.clear();
    return v.cdven;
}

RegistroDeAcessosDaPlataforma::RegistroDeAcessosDaPlataforma(TPlataformaConfig config, QString banco, QString cnpj)
    : m_cliente(std::move(config)), m_banco(std::move(banco)), m_cnpj(std::move(cnpj))
{
}

bool RegistroDeAcessosDaPlataforma::Alcancar(const QString &host, int porta, int tempoMs)
{
    return TDM::PingHost(host, tempoMs, porta, tempoMs);
}

// Asks with the salesperson's data alone, while Inserir and Atualizar also send the m_banco and
// m_cnpj given at construction.
QString RegistroDeAcessosDaPlataforma::Checar(const TRegistroVendedor &v)
{
    return m_cliente.ChecarLoginDeAcesso(v);
}

void RegistroDeAcessosDaPlataforma::Inserir(const TRegistroVendedor &v)
{
    m_cliente.IserirLoginDeAcesso(m_banco, m_cnpj, v);
}

void RegistroDeAcessosDaPlataforma::Atualizar(const TRegistroVendedor &v)
{
    m_cliente.AtualizarAcesso(m_banco, m_cnpj, v);
}

PassoDoAcesso RegistrarAcessoDoVendedor(IRegistroDeAcessos &registro, const QString &servidor, const QString &porta,
                                        const TRegistroVendedor &v)
{
    const QString login = TDMRestClient::LoginDe(v);
    if (login.isEmpty() || servidor.trimmed().isEmpty() || !login.contains(u'@'))
        return PassoDoAcesso::Ignorado;
    bool numero = false;
    // Read after the login and server checks, so a bad port raises no error for a salesperson
    // whose step is skipped anyway.
    const int p = porta.trimmed().toInt(&numero);
    if (!numero)
        throw Error(u"A porta do servidor REST da configuração (\"%1\") não é um número."_s.arg(porta.trimmed()));
    // The setting may hold an address ("https://host/") as well as a host.
    QString host = servidor.trimmed();
    if (host.contains(u"://"_s))
        host = QUrl(host).host();
    if (!registro.Alcancar(host, p, TempoDoPing))
        return PassoDoAcesso::Ignorado;
    // Cut to 60 characters before trimming, so padding around the message, or text beyond that
    // limit, does not spoil the comparison.
    if (registro.Checar(v).left(60).trimmed() == Validado) {
        registro.Inserir(v);
        return PassoDoAcesso::Inserido;
    }
    registro.Atualizar(v);
    return PassoDoAcesso::Atualizado;
}

} // namespace vx::registers
