/*
 * Turns one title of a boleto into the strings and the logo that the layouts print. Each method
 * reads the title, beneficiary or bank when it is called, and bank-specific fields are delegated
 * to the bank's rules. The only value kept between calls is the bar code, which also feeds the
 * typed line. Several values come in two forms, one that goes blank when there is nothing to show
 * and one that prints regardless.
 */
#include "boleto/engine/print/CamposDoBoleto.h"

#include "boleto/engine/Boleto.h"
#include "boleto/engine/print/BoletoFCClass.h"

namespace vx::boleto {

using namespace Qt::StringLiterals;

// Only pointers and the index are kept, so the print component and the boleto must outlive this
// object.
CamposDoBoleto::CamposDoBoleto(const BoletoFCClass &impressao, const Boleto &boleto, int indice)
    : m_impressao(&impressao), m_boleto(&boleto), m_indice(indice)
{
}

const Titulo &CamposDoBoleto::titulo() const
{
    return m_boleto->titulo(m_indice);
}

QString CamposDoBoleto::CodigoBanco() const
{
    const BankRules &b = m_boleto->banco();
    // A check digit above 9 prints as X. Bank 1 with digit 9 gives "001-9".
    const QString digito = b.Digito() > 9 ? u"X"_s : QString::number(b.Digito());
    return u"%1-"_s.arg(b.Numero(), 3, 10, QChar(u'0')) + digito;
}

QImage CamposDoBoleto::Logo() const
{
    QImage imagem;
    m_impressao->CarregaLogo(imagem, m_boleto->banco().Numero());
    return imagem;
}

QString CamposDoBoleto::RotuloCedente() const
{
    return m_boleto->cedente().TipoInscricao == Pessoa::pFisica ? u"CPF: "_s : u"CNPJ: "_s;
}

QString CamposDoBoleto::LinhaCedente() const
{
    const Cedente &c = m_boleto->cedente();
    return c.Nome + u" - "_s + RotuloCedente() + c.CNPJCPF();
}

QString CamposDoBoleto::EnderecoCedente() const
{
    const Cedente &c = m_boleto->cedente();
    // The complement brings its own trailing space, so an empty one leaves no double blank before
    // the district.
    return c.Logradouro + u","_s + c.NumeroRes + u" "_s + (c.Complemento.isEmpty() ? QString() : c.Complemento + u" "_s) +
           c.Bairro + u", "_s + c.Cidade + u"/"_s + c.UF + u" "_s + c.CEP + u" Fone: "_s + c.Telefone;
}

QString CamposDoBoleto::EnderecoCedenteCorrido() const
{
    const Cedente &d = m_boleto->cedente();
    return d.Logradouro + u" "_s + d.NumeroRes + u" "_s + d.Complemento + u" "_s + d.Bairro + u" "_s + d.Cidade + u" "_s +
           d.UF + u" "_s + d.CEP;
}

// An invalid date prints as 30/12/1899. Callers that want a blank must test the date first, as
// Vencimento does and VencimentoSempre does not.
QString CamposDoBoleto::Data(const QDate &data)
{
    // A missing date is the original's day 0.
    return (data.isValid() ? data : QDate(1899, 12, 30)).toString(u"dd/MM/yyyy"_s);
}

QString CamposDoBoleto::Vencimento() const
{
    return titulo().Vencimento().isValid() ? Data(titulo().Vencimento()) : QString();
}

QString CamposDoBoleto::VencimentoSempre() const
{
    return Data(titulo().Vencimento());
}

QString CamposDoBoleto::DataProcessamento() const
{
    const QDateTime p = titulo().DataProcessamento;
    // A title without a processing date gets today's, taken from the boleto's own clock rather
    // than the system's directly.
    return Data(p.isValid() ? p.date() : m_boleto->relogio().now().date());
}

QString CamposDoBoleto::Valor() const
{
    const Currency v = titulo().ValorDocumento();
    // Zero and negative amounts print as a blank; ValorSempre is the form that prints them.
    return v.isZero() || v.isNegative() ? QString() : v.toString(2, true);
}

QString CamposDoBoleto::ValorSempre() const
{
    return titulo().ValorDocumento().toString(2, true);
}

QString CamposDoBoleto::ValorPix() const
{
    return u"R$ "_s + ValorSempre();
}

QString CamposDoBoleto::Especie() const
{
    // A currency made only of blanks counts as missing and becomes R$. Any other text is returned
    // untrimmed.
    return titulo().EspecieMod.trimmed().isEmpty() ? u"R$"_s : titulo().EspecieMod;
}

QString CamposDoBoleto::NossoNumero() const
{
    return m_boleto->banco().MontarCampoNossoNumero(titulo());
}

QString CamposDoBoleto::CodigoCedente() const
{
    return m_boleto->banco().MontarCampoCodigoCedente(titulo());
}

QString CamposDoBoleto::Carteira() const
{
    return m_boleto->banco().MontarCampoCarteira(titulo());
}

QString CamposDoBoleto::CodigoBarras() const
{
    // Built on first use and then reused, with an empty string meaning not built yet. Changes made
    // to the title after that do not reach this object's bar code.
    if (m_barras.isEmpty())
        m_barras = m_boleto->banco().MontarCodigoBarras(titulo());
    return m_barras;
}

QString CamposDoBoleto::LinhaDigitavel() const
{
    // Derived from the cached bar code, so the typed line and the bars describe the same payment.
    return m_boleto->banco().MontarLinhaDigitavel(CodigoBarras(), titulo());
}

QString CamposDoBoleto::Aceite() const
{
    return m_impressao->DefineAceiteImpressao(titulo());
}

QString CamposDoBoleto::MascaraCNPJCPF(const QString &numero)
{
    // The digits alone decide the mask: 12345678901 becomes 123.456.789-01, and 14 digits take the
    // CNPJ form 12.345.678/0001-99. With another count the text is returned exactly as given,
    // punctuation included.
    const QString d = Texto::digitos(numero);
    if (d.size() == 11)
        return d.left(3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9, 2);
    if (d.size() == 14)
        return d.left(2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' + d.mid(12, 2);
    return numero;
}

QString CamposDoBoleto::DocumentoPagador() const
{
    return MascaraCNPJCPF(titulo().sacado.CNPJCPF);
}

QString CamposDoBoleto::EnderecoPagador() const
{
    const Sacado &s = titulo().sacado;
    return s.Logradouro + u" "_s + s.Numero + u" "_s + s.Complemento + u" - "_s + s.Bairro + u", "_s + s.Cidade +
           u" / "_s + s.UF + u" - "_s + s.CEP;
}

QString CamposDoBoleto::RuaDoPagador() const
{
    const Sacado &s = titulo().sacado;
    return s.Logradouro + u" "_s + s.Numero + s.Complemento;
}

QString CamposDoBoleto::CepECidadeDoPagador() const
{
    const Sacado &s = titulo().sacado;
    return u"CEP: "_s + s.CEP + u", "_s + s.Bairro + u", "_s + s.Cidade + u" "_s + s.UF;
}

QString CamposDoBoleto::LinhaAvalista() const
{
    const SacadoAvalista &a = titulo().sacado.Avalista;
    // The name decides whether there is a guarantor at all; EnderecoAvalista applies the same
    // test, so an address without a name is not printed.
    if (a.NomeAvalista.isEmpty())
        return {};
    const QString rotulo = a.pessoa == Pessoa::pFisica     ? u"CPF: "_s
                           : a.pessoa == Pessoa::pJuridica ? u"CNPJ: "_s
                                                           : u"DOC.: "_s;
    return a.NomeAvalista + u" - "_s + rotulo + u" "_s + MascaraCNPJCPF(a.CNPJCPF);
}

QString CamposDoBoleto::EnderecoAvalista() const
{
    const SacadoAvalista &a = titulo().sacado.Avalista;
    if (a.NomeAvalista.isEmpty())
        return {};
    return a.Logradouro + u" "_s + a.Numero + u" "_s + a.Complemento + u" - "_s + a.Bairro + u", "_s + a.Cidade +
           u" / "_s + a.UF + u" - "_s + a.CEP;
}

QStringList CamposDoBoleto::Instrucoes() const
{
    QStringList linhas = titulo().Mensagem;
    // The standard texts may adjust the title they read; the printed one stays as given.
    Titulo copia = titulo();
    m_boleto->AdicionarMensagensPadroes(copia, linhas);
    return linhas;
}

QStringList CamposDoBoleto::Orientacoes() const
{
    return m_boleto->banco().OrientacoesBanco;
}

QString CamposDoBoleto::Parcela() const
{
    // Ends in a slash because TotalParcelas supplies the other half: instalment 3 of 12 gives "003
    // /" and "012".
    return u"%1 /"_s.arg(titulo().Parcela(), 3, 10, QChar(u'0'));
}

QString CamposDoBoleto::TotalParcelas() const
{
    return u"%1"_s.arg(titulo().TotalParcelas(), 3, 10, QChar(u'0'));
}

QString CamposDoBoleto::Desconto() const
{
    const Currency v = titulo().ValorDesconto;
    // A discount of zero or less leaves the field blank.
    return v.isZero() || v.isNegative() ? QString() : v.toString(2, true);
}

QString CamposDoBoleto::CarteiraGravada() const
{
    // The value stored in the title, whereas Carteira returns the bank's printed form.
    return titulo().Carteira();
}

QString CamposDoBoleto::Emv() const
{
    return titulo().QrCode.emv.trimmed();
}

} // namespace vx::boleto
