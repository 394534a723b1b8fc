#include "finance/pix/BRCode.h"

#include "finance/pix/PixErros.h"

#include "core/util/Texts.h"

#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace vx::pix {

namespace {

QString doisDigitos(int n)
{
    return u"%1"_s.arg(n, 2, 10, QLatin1Char('0'));
}

bool lerNumero(const QString &texto, int &n)
{
    bool ok = false;
    n = texto.toInt(&ok);
    return ok && texto.size() == 2 && texto[0].isDigit() && texto[1].isDigit();
}

constexpr int IdContaDoRecebedor = 26;
constexpr int IdOutraConta = 27;
constexpr int IdDadosAdicionais = 62;
constexpr int IdNaoReservados = 80;
constexpr int IdCrc = 63;
constexpr int SubIdTxId = 5;

} // namespace

// ---------------------------------------------------------------- TLV

void TVIVoTLV::setV(const QString &v)
{
    m_v = CortarEmBytesUtf8(v, 99);
}

QString TVIVoTLV::AsString() const
{
    return doisDigitos(T) + doisDigitos(L()) + m_v;
}

void TVIVoTLV::setAsString(const QString &texto)
{
    int id = 0, tamanho = 0;
    const QString valor = texto.mid(4);
    if (!lerNumero(texto.left(2), id) || !lerNumero(texto.mid(2, 2), tamanho) || tamanho != valor.toUtf8().size()) {
        Clear();
        throw EVIVoPixException(u"String TLV inválida"_s);
    }
    T = quint8(id);
    m_v = valor;
}

void TVIVoTLV::Clear()
{
    T = 0;
    m_v.clear();
}

// ---------------------------------------------------------------- element lists

QString TVIVoEMVList::chave(int id)
{
    if (id < 0 || id > 99)
        throw EVIVoPixException(u"O ID máximo para EMV é 99"_s);
    return doisDigitos(id);
}

QString TVIVoEMVList::GetValueID(int id) const
{
    return m_itens.value(chave(id));
}

void TVIVoEMVList::SetValueID(int id, const QString &valor)
{
    const QString k = chave(id);
    if (valor.toUtf8().size() >= 100)
        throw EVIVoPixException(u"O tamanho máximo para conteúdo EMV é 99"_s);
    if (valor.isEmpty())
        m_itens.remove(k);
    else
        m_itens.insert(k, valor);
}

QString TVIVoEMVList::AsString()
{
    QString out;
    // QMap keeps its keys sorted: the elements come out in the order of their IDs.
    for (auto it = m_itens.cbegin(); it != m_itens.cend(); ++it) {
        int id = 0;
        if (!lerNumero(it.key(), id) || it.value().trimmed().isEmpty())
            continue;
        TVIVoTLV e;
        e.T = quint8(id);
        e.setV(it.value());
        out += e.AsString();
    }
    return out;
}

void TVIVoEMVList::setAsString(const QString &texto)
{
    m_itens.clear();
    lerElementos(texto);
}

void TVIVoEMVList::lerElementos(const QString &texto)
{
    // Lengths count bytes: the walk goes over the UTF-8 form.
    const QByteArray t = texto.trimmed().toUtf8();
    auto ascii = [&](qsizetype at) { return QString::fromLatin1(t.mid(at, 2)); };
    qsizetype pos = 0;
    while (pos < t.size() - 1) {
        int id = 0, tamanho = 0;
        if (!lerNumero(ascii(pos), id) || !lerNumero(ascii(pos + 2), tamanho) || tamanho < 1)
            throw EVIVoPixException(u"String EMV inválida"_s);
        const QByteArray bytes = t.mid(pos + 4, tamanho);
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString valor = utf8.decode(bytes);
        if (utf8.hasError())
            throw EVIVoPixException(u"String EMV inválida"_s);
        m_itens.insert(doisDigitos(id), valor);
        pos += 4 + tamanho;
    }
}

// ---------------------------------------------------------------- BR Code

TVIVoBRCode::TVIVoBRCode()
{
    Clear();
}

void TVIVoBRCode::Clear()
{
    limpar();
    m_contaDoRecebedor.limpar();
    m_outraConta.limpar();
    m_dadosAdicionais.limpar();
    m_naoReservados.limpar();
    AddDefaultValues();
}

void TVIVoBRCode::Assign(const TVIVoBRCode &outro)
{
    static_cast<TVIVoEMVList &>(*this) = outro;
    m_contaDoRecebedor = outro.m_contaDoRecebedor;
    m_outraConta = outro.m_outraConta;
    m_dadosAdicionais = outro.m_dadosAdicionais;
    m_naoReservados = outro.m_naoReservados;
    IgnoreErrors = outro.IgnoreErrors;
}

void TVIVoBRCode::AddDefaultValues()
{
    SetValueID(0, u"01"_s);
    SetValueID(52, u"0000"_s);
    SetValueID(53, u"986"_s);
    SetValueID(58, u"BR"_s);
    m_dadosAdicionais.SetValueID(SubIdTxId, u"***"_s);
}

void TVIVoBRCode::ErroSuave(const QString &mensagem) const
{
    if (!mensagem.isEmpty() && !IgnoreErrors)
        throw EVIVoPixException(mensagem);
}

void TVIVoBRCode::Obrigatorio(bool presente, const QString &campo) const
{
    if (!presente)
        ErroSuave(u"Campo obrigatório, não informado: %1"_s.arg(campo));
}

int TVIVoBRCode::numero(int id) const
{
    return GetValueID(id).toInt();
}

void TVIVoBRCode::setPayloadFormatIndicator(int v)
{
    SetValueID(0, doisDigitos(v));
}

void TVIVoBRCode::setPointOfInformationMethod(int v)
{
    SetValueID(1, doisDigitos(v));
}

void TVIVoBRCode::setMerchantCategoryCode(int v)
{
    if (v != 0 && (v < 100 || v > 9999))
        throw EVIVoPixException(u"MCC fora da Faixa, 0100-9999"_s);
    SetValueID(52, u"%1"_s.arg(v, 4, 10, QLatin1Char('0')));
}

void TVIVoBRCode::setTransactionCurrency(int v)
{
    SetValueID(53, u"%1"_s.arg(v, 3, 10, QLatin1Char('0')));
}

Currency TVIVoBRCode::TransactionAmount() const
{
    return TextoParaValorPIX(GetValueID(54));
}

void TVIVoBRCode::setTransactionAmount(Currency v)
{
    // An amount that rounds to 0.00 would be an element of zero, which
    // readers refuse, and a negative one cannot be paid; left out, the payer
    // would choose either: refused instead. Only 0 means "no amount".
    const QString texto = v.toInvariantString(v.roundedHalfAwayFromZero(2) == v ? 2 : 4).replace(u'.', u',');
    if (v < Currency())
        throw EVIVoPixException(u"O valor do PIX (%1) não pode ser negativo."_s.arg(texto));
    if (v > Currency() && v.roundedHalfAwayFromZero(2) <= Currency())
        throw EVIVoPixException(u"O valor do PIX (%1) é menor que um centavo."_s.arg(texto));
    SetValueID(54, v > Currency() ? ValorPIXParaTexto(v) : QString());
}

void TVIVoBRCode::setCountryCode(const QString &v)
{
    SetValueID(58, TextoPlanoPix(v, 2).leftJustified(2, u' ').toUpper());
}

void TVIVoBRCode::setMerchantName(const QString &v)
{
    SetValueID(59, TextoPlanoPix(v, 25));
}

void TVIVoBRCode::setMerchantCity(const QString &v)
{
    SetValueID(60, TextoPlanoPix(v, 15));
}

void TVIVoBRCode::setPostalCode(const QString &v)
{
    SetValueID(61, SoNumeros(v));
}

void TVIVoBRCode::setTxId(const QString &v)
{
    const QString t = v.trimmed();
    if (t.isEmpty() || t == u"***"_s) {
        m_dadosAdicionais.SetValueID(SubIdTxId, u"***"_s);
        return;
    }
    ErroSuave(VerificarTxIdDaClasse(t));
    m_dadosAdicionais.SetValueID(SubIdTxId, t);
}

void TVIVoBRCode::setCRC16(const QString &v)
{
    SetValueID(IdCrc, v.size() > 4 ? v.left(4) : v.rightJustified(4, u'0'));
}

QString TVIVoBRCode::VerificarTxIdDaClasse(const QString &) const
{
    return {};
}

QString TVIVoBRCode::AsString()
{
    VerificarObrigatorios();
    Obrigatorio(PayloadFormatIndicator() != 0, u"PayloadFormatIndicator"_s);
    Obrigatorio(!GetValueID(52).isEmpty(), u"MerchantCategoryCode"_s);
    Obrigatorio(TransactionCurrency() != 0, u"TransactionCurrency"_s);
    Obrigatorio(!CountryCode().trimmed().isEmpty(), u"CountryCode"_s);
    Obrigatorio(!MerchantName().trimmed().isEmpty(), u"MerchantName"_s);
    Obrigatorio(!MerchantCity().trimmed().isEmpty(), u"MerchantCity"_s);

    auto modelo = [this](int id, TVIVoEMVList &lista, const QString &identificador) {
        if (!lista.temElementos()) {
            SetValueID(id, {});
            return;
        }
        if (!identificador.isEmpty())
            lista.SetValueID(0, identificador);
        SetValueID(id, lista.AsString());
    };
    modelo(IdContaDoRecebedor, m_contaDoRecebedor, u"br.gov.bcb.pix"_s);
    modelo(IdOutraConta, m_outraConta, u"br.com.other"_s);
    modelo(IdDadosAdicionais, m_dadosAdicionais, {});
    modelo(IdNaoReservados, m_naoReservados, u"br.com.other"_s);

    SetValueID(IdCrc, {});
    const QString s = TVIVoEMVList::AsString() + u"6304"_s;
    const QString crc = CalcularCRC16DoPayload(s);
    SetValueID(IdCrc, crc);
    return s + crc;
}

void TVIVoBRCode::setAsString(const QString &texto)
{
    Clear();
    lerElementos(texto);
    auto modelo = [this](int id, TVIVoEMVList &lista) {
        lista.limpar();
        const QString v = GetValueID(id);
        if (!v.isEmpty())
            lista.setAsString(v);
    };
    modelo(IdContaDoRecebedor, m_contaDoRecebedor);
    modelo(IdOutraConta, m_outraConta);
    modelo(IdDadosAdicionais, m_dadosAdicionais);
    modelo(IdNaoReservados, m_naoReservados);
}

// ---------------------------------------------------------------- static and dynamic codes

TVIVoPIXQRCodeEstatico::TVIVoPIXQRCodeEstatico()
{
    Clear();
}

QString TVIVoPIXQRCodeEstatico::contaDoRecebedor(int id) const
{
    return MerchantAccountInformation().GetValueID(id);
}

void TVIVoPIXQRCodeEstatico::setPixKey(const QString &v)
{
    const QString k = v.trimmed();
    // Folded, a key would be someone else's: one outside ASCII is refused.
    if (!SoAsciiImprimivel(k))
        throw EVIVoPixException(u"Chave PIX com caracteres acentuados ou especiais: %1"_s.arg(k));
    ErroSuave(VerificarChavePIX(k));
    MerchantAccountInformation().SetValueID(1, k);
}

void TVIVoPIXQRCodeEstatico::setAdditionalInfo(const QString &v)
{
    MerchantAccountInformation().SetValueID(2, TextoLivrePix(v));
}

void TVIVoPIXQRCodeEstatico::setPss(int v)
{
    if (v <= 0) {
        MerchantAccountInformation().SetValueID(3, {});
        return;
    }
    ErroSuave(VerificarCodigoISPB(v));
    MerchantAccountInformation().SetValueID(3, u"%1"_s.arg(v, 8, 10, QLatin1Char('0')));
}

QString TVIVoPIXQRCodeEstatico::VerificarTxIdDaClasse(const QString &txId) const
{
    return VerificarTxId(txId, 25, 0);
}

void TVIVoPIXQRCodeEstatico::VerificarObrigatorios()
{
    Obrigatorio(!PixKey().isEmpty(), u"PixKey"_s);
}

TVIVoPIXQRCodeDinamico::TVIVoPIXQRCodeDinamico()
{
    Clear();
}

QString TVIVoPIXQRCodeDinamico::URL() const
{
    return MerchantAccountInformation().GetValueID(25);
}

void TVIVoPIXQRCodeDinamico::setURL(const QString &v)
{
    QString u = v.trimmed();
    if (u.startsWith(u"https://"_s, Qt::CaseInsensitive))
        u = u.mid(8);
    // Folded, the address would name another page: one outside ASCII is refused.
    if (!SoAsciiImprimivel(u))
        throw EVIVoPixException(u"URL do PIX com caracteres acentuados ou especiais: %1"_s.arg(u));
    MerchantAccountInformation().SetValueID(25, u);
}

QString TVIVoPIXQRCodeDinamico::VerificarTxIdDaClasse(const QString &txId) const
{
    return VerificarTxId(txId, 35, 26);
}

void TVIVoPIXQRCodeDinamico::AddDefaultValues()
{
    TVIVoBRCode::AddDefaultValues();
    SetValueID(1, u"12"_s);
}

void TVIVoPIXQRCodeDinamico::VerificarObrigatorios()
{
    Obrigatorio(!URL().isEmpty(), u"URL"_s);
}

} // namespace vx::pix
