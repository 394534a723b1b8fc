/*
 * Finds a salesperson or user by code and checks a typed password against the stored hash.
 * Localizar fills the name, hash and attempt key that Conferir later uses, so it must run first;
 * without a name, Conferir answers false.
 */
#include "core/shell/ConfirmacaoDeAcesso.h"

#include "core/shell/Senhas.h"
#include "core/db/Session.h"
#include "core/entities/TT_VENDE.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/ControleDeTentativas.h"

namespace vx::shell {

namespace {
// Its lines in the application log go under the dialog's form.
const QString FormDoLog = QStringLiteral("FrnConfirmaVendedor");
} // namespace

ConfirmacaoDeAcesso::ConfirmacaoDeAcesso(Session &conexao, ControleDeTentativas &tentativas)
    : m_conexao(conexao)
    , m_tentativas(tentativas)
{
}

ConfirmacaoDeAcesso::~ConfirmacaoDeAcesso() = default;

// Keeps m_vendedor, so the last salesperson survives a user lookup.
void ConfirmacaoDeAcesso::Limpar()
{
    m_nome.clear();
    m_senha.clear();
    m_chave.clear();
    m_buscou = false;
    m_codigo.clear();
    m_tipoven = 2;
}

// Compares text, not numbers: after "7", "007" counts as another code.
bool ConfirmacaoDeAcesso::localizou(Quem quem, const QString &codigo) const
{
    return m_buscou && m_quem == quem && m_codigo == codigo.trimmed();
}

void ConfirmacaoDeAcesso::Localizar(Quem quem, const QString &codigo)
{
    Limpar();
    // Recorded before the code is checked, so a failed lookup also counts as done and needn't be
    // repeated.
    m_buscou = true;
    m_quem = quem;
    m_codigo = codigo.trimmed();
    bool numero = false;
    const int cod = codigo.trimmed().toInt(&numero);
    if (!numero)
        return;
    if (quem == Quem::Vendedor) {
        auto v = std::make_unique<TT_VENDE>();
        orm::TSimpleDAO<TT_VENDE> dao(orm::TSimpleQuery::New(m_conexao));
        const bool achou = dao.findByKey(cod, *v);
        // Stored even when nobody was found; encontrado() tells the difference, not this pointer.
        m_vendedor = std::move(v);
        if (!achou)
            return;
        m_nome = m_vendedor->DEVEN().trimmed();
        m_senha = m_vendedor->SENHA().trimmed();
        m_tipoven = m_vendedor->TIPOVEN().trimmed() == u"I" ? 1 : 2;
        // The prefix keeps the failures of salesperson 7 apart from those of a user whose login is
        // "7".
        m_chave = QStringLiteral("vendedor:%1").arg(cod);
        return;
    }
    QSqlQuery q = m_conexao.exec(QStringLiteral("SELECT cdusu, senha FROM t_users WHERE codigo = ?"), {cod});
    if (q.next()) {
        m_nome = q.value(0).toString().trimmed();
        m_senha = q.value(1).toString().trimmed();
        // The same brake as the login of that user.
        m_chave = m_nome;
    }
    q.finish();
}

// Hands over ownership: vendedor() is null afterwards, but the name and hash stay.
std::unique_ptr<TT_VENDE> ConfirmacaoDeAcesso::retirarVendedor()
{
    return std::move(m_vendedor);
}

bool ConfirmacaoDeAcesso::Conferir(const QString &digitada)
{
    if (!encontrado())
        return false;
    const QString quem = m_quem == Quem::Vendedor ? QStringLiteral("vendedor %1 (%2)").arg(m_codigo, m_nome)
                                                  : QStringLiteral("usuário %1").arg(m_nome);
    // Must precede the check: during a wait not even the right password is tried.
    ExigirAcessoLiberado(m_tentativas, m_chave, quem, FormDoLog);
    if (VerificarSenha(digitada, m_senha)) {
        m_tentativas.registrarSucesso(m_chave);
        return true;
    }
    RegistrarFalhaDeAcesso(m_tentativas, m_chave, quem, FormDoLog);
    return false;
}

ConfirmacaoDeAcesso::Busca ConfirmacaoDeAcesso::BuscaDe(Quem quem)
{
    // The last number is the zero-based position of the code in the SELECT.
    if (quem == Quem::Vendedor)
        return {QStringLiteral("SELECT deven, cdven FROM t_vende ORDER BY deven"),
                {QStringLiteral("Nome"), QStringLiteral("Código")}, 1};
    return {QStringLiteral("SELECT cdusu, deusu, codigo FROM t_users ORDER BY cdusu"),
            {QStringLiteral("Login"), QStringLiteral("Nome"), QStringLiteral("Código")}, 2};
}

} // namespace vx::shell
