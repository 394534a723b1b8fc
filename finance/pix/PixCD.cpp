/*
 * Builds the BR Code texts of a payment and keeps the link between component and provider
 * consistent on both sides. Both code generators log the call, gather what is missing into one
 * message, then pass through gerar, which fills the receiver's part before the code's own. Name
 * and city must therefore be set beforehand. Log lines go to the handler first and then, if it
 * leaves them, to the file.
 */
#include "finance/pix/PixCD.h"

#include "finance/pix/BRCode.h"
#include "finance/pix/PixErros.h"
#include "finance/pix/PixPSP.h"

#include "core/util/DocumentValidator.h"
#include "core/util/Texts.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace vx::pix {

// ---------------------------------------------------------------- receiver

void TVIVoPixRecebedor::setNome(const QString &v)
{
    m_nome = TextoPlanoPix(v, 25);
}

void TVIVoPixRecebedor::setCidade(const QString &v)
{
    m_cidade = TextoPlanoPix(v, 15);
}

void TVIVoPixRecebedor::setUF(const QString &v)
{
    const QString t = v.trimmed();
    if (t == m_uf)
        return;
    // Checked in upper case but stored as typed, so a valid "sp" stays "sp". Throwing before the
    // assignment keeps the previous value.
    if (!t.isEmpty() && !Validador::UFValida(t.toUpper()))
        throw EVIVoPixException(u"UF inválida: \"%1\"."_s.arg(t));
    m_uf = t;
}

void TVIVoPixRecebedor::setCEP(const QString &v)
{
    m_cep = SoNumeros(v);
}

void TVIVoPixRecebedor::setCodCategoriaComerciante(int v)
{
    if (v != 0 && (v < 100 || v > 9999))
        throw EVIVoPixException(u"MCC fora da Faixa, 0100-9999"_s);
    m_mcc = v;
}

void TVIVoPixRecebedor::Assign(const TVIVoPixRecebedor &outro)
{
    // The fields are copied directly, without the setters, because the source's setters have
    // already normalised them.
    m_nome = outro.m_nome;
    m_cidade = outro.m_cidade;
    m_cep = outro.m_cep;
    m_mcc = outro.m_mcc;
}

// ---------------------------------------------------------------- component

TVIVoPixCD::TVIVoPixCD(const Clock &relogio) : m_relogio(relogio) {}

TVIVoPixCD::~TVIVoPixCD()
{
    // Clears the provider's pointer back to this component; otherwise the provider's destructor
    // would call esquecerPSP on a destroyed object.
    if (m_psp && m_psp->VIVoPixCD() == this)
        m_psp->m_pixCD = nullptr;
}

void TVIVoPixCD::setPSP(TVIVoPSP *psp)
{
    if (psp == m_psp)
        return;
    RegistrarLog(psp ? u"Atribuindo PSP: %1, Nome: %2"_s.arg(psp->NomeDaClasse(), psp->Name) : u"Atribuindo PSP: Nil"_s);
    TVIVoPSP *antigo = m_psp;
    // The old link is cut on both sides before the new one is made, so at no point do two
    // providers point to this component.
    m_psp = nullptr;
    if (antigo && antigo->VIVoPixCD() == this)
        antigo->m_pixCD = nullptr;
    if (psp) {
        // A provider still linked elsewhere is taken over: the other component loses its pointer,
        // without its OnQuandoAlterarPSP being called.
        if (psp->m_pixCD && psp->m_pixCD != this)
            psp->m_pixCD->m_psp = nullptr;
        psp->m_pixCD = this;
    }
    m_psp = psp;
    m_classeDoPSP = psp ? psp->NomeDaClasse() : QString();
    if (OnQuandoAlterarPSP)
        OnQuandoAlterarPSP();
}

void TVIVoPixCD::esquecerPSP(TVIVoPSP *psp)
{
    if (m_psp != psp)
        return;
    // Cleared before the log line, so that a log handler asking for PSP() gets null and not a
    // provider in the middle of its destruction.
    m_psp = nullptr;
    // Called while the provider is destroyed: a failing log handler may not escape.
    try {
        RegistrarLog(u"Removendo PSP: %1, Nome: %2"_s.arg(m_classeDoPSP, psp->Name));
    } catch (...) {
    }
}

void TVIVoPixCD::RegistrarLog(const QString &linha, int nivel) const
{
    bool tratado = false;
    if (QuandoGravarLog)
        QuandoGravarLog(linha, tratado);
    // The level limits the file alone. With NivelLog 1 a line of level 2 still reaches the handler
    // but is not written.
    if (tratado || nivel > NivelLog || ArqLOG.isEmpty())
        return;
    QFile f(ArqLOG);
    // A log that cannot be written must not stop a payment.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    f.write(TextoUmByte(m_relogio.now().toString(u"dd/MM/yy hh:mm:ss:zzz"_s) + u" - "_s + linha) + "\r\n");
}

void TVIVoPixCD::VerificarRecebedor(QString &erros) const
{
    // Messages are appended, each with its line end, so the caller can raise everything that is
    // missing at once.
    if (m_recebedor.Nome().isEmpty())
        erros += u"Nome do Recebedor não informado"_s + u'\n';
    if (m_recebedor.Cidade().isEmpty())
        erros += u"Cidade do Recebedor não informada"_s + u'\n';
}

namespace {

// The component's own errors are logged before they are raised.
[[noreturn]] void levantar(const TVIVoPixCD &cd, const QString &mensagem)
{
    EVIVoPixException e(mensagem);
    cd.RegistrarLog(e.NomeDaClasse() + u": "_s + mensagem, 1);
    throw e;
}

// The receiver's elements, then the code's own (`completar`), then the
// text, logged; the code's errors are logged before they are raised.
QString gerar(const TVIVoPixCD &cd, TVIVoBRCode &qr, const std::function<void()> &completar)
{
    // Errors from the setters, from `completar` and from AsString take the same way out through
    // levantar, which raises a new EVIVoPixException with the same message. Other exception types
    // pass unlogged.
    try {
        qr.setMerchantName(cd.Recebedor().Nome());
        qr.setMerchantCity(cd.Recebedor().Cidade());
        qr.setPostalCode(cd.Recebedor().CEP());
        completar();
        const QString texto = qr.AsString();
        cd.RegistrarLog(u"   "_s + texto, 1);
        return texto;
    } catch (const EVIVoPixException &e) {
        levantar(cd, e.message());
    }
}

} // namespace

QString TVIVoPixCD::GerarQRCodeDinamico(const QString &location, const QString &txId, Currency valor)
{
    QString linha = u"GerarQRCodeDinamico( "_s + location;
    if (!txId.isEmpty())
        linha += u", "_s + txId;
    if (valor > Currency())
        linha += u", "_s + ValorPIXParaTexto(valor);
    RegistrarLog(linha + u" )"_s, 1);

    QString erros;
    VerificarRecebedor(erros);
    if (!erros.isEmpty())
        levantar(*this, erros);
    TVIVoPIXQRCodeDinamico qr;
    return gerar(*this, qr, [&] {
        qr.setURL(location);
        // An empty TxId and a zero amount are not handed on, which leaves the code object's own
        // defaults in place.
        if (!txId.isEmpty())
            qr.setTxId(txId);
        if (!valor.isZero())
            qr.setTransactionAmount(valor);
    });
}

// With three arguments this overload is chosen, so the second one is the additional text and not a
// key. Giving a key of one's own takes all four arguments.
QString TVIVoPixCD::GerarQRCodeEstatico(Currency valor, const QString &infoAdicional, const QString &txId)
{
    if (!m_psp)
        levantar(*this, u"Componente VIVoPSP não atribuido"_s);
    return GerarQRCodeEstatico(valor, m_psp->ChavePIX(), infoAdicional, txId);
}

QString TVIVoPixCD::GerarQRCodeEstatico(Currency valor, const QString &chave, const QString &infoAdicional,
                                        const QString &txId)
{
    RegistrarLog(u"GerarQRCodeEstatico( %1, %2, %3, %4 )"_s.arg(ValorPIXParaTexto(valor), chave, infoAdicional, txId), 1);
    QString erros;
    VerificarRecebedor(erros);
    // The key's checks add to the receiver's, so a missing city and a bad key are reported
    // together.
    if (chave.trimmed().isEmpty())
        erros += u"Chave Pix não informada"_s + u'\n';
    if (DetectarTipoChavePIX(chave) == TVIVoPIXTipoChave::tchNenhuma)
        erros += u"Chave Pix inválida"_s + u'\n';
    if (!erros.isEmpty())
        levantar(*this, erros);
    TVIVoPIXQRCodeEstatico qr;
    return gerar(*this, qr, [&] {
        qr.setPixKey(chave);
        qr.setTransactionAmount(valor);
        qr.setAdditionalInfo(infoAdicional);
        qr.setTxId(txId);
    });
}

} // namespace vx::pix
