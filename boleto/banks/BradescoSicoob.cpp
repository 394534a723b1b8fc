/*
 * Adapts Bradesco's records and free field to titles of SICOOB, whose own number carries the year
 * of the document and the agreement. baseDoNossoNumero composes that number, and the free field,
 * the check digit, the remittance and the printed form all start from it, so they agree or fail
 * together. The remaining overrides choose codes and supply the values that the detail table adds.
 */
#include "boleto/banks/BradescoSicoob.h"

#include "boleto/engine/Boleto.h"
#include "boleto/engine/Remessa.h"
#include "core/util/Error.h"

namespace vx::boleto {

namespace {
QString tipoDePessoa(Pessoa p)
{
    switch (p) {
    case Pessoa::pFisica: return QStringLiteral("01");
    case Pessoa::pJuridica: return QStringLiteral("02");
    default: return QStringLiteral("00");
    }
}
} // namespace

// The parts are joined by position: a document of 2024, agreement "12" and number "000123" give
// "24" + "012" + "000123" = "24012000123".
QString BradescoSicoob::baseDoNossoNumero(const Titulo &t) const
{
    const QString convenio = Texto::digitos(cedente().Convenio);
    // Three positions for the agreement: a longer one would shift the number.
    if (convenio.isEmpty() || convenio.size() > 3)
        throw Error(QStringLiteral("O %1 não forma o nosso número do SICOOB pelo Bradesco: o convênio do beneficiário "
                                   "(Convenio) deve ter de 1 a 3 dígitos (veio \"%2\").")
                        .arg(t.identificacao(), cedente().Convenio));
    // An invalid date would format as an empty text and leave the number two positions short, so
    // the title is refused.
    if (!t.DataDocumento.isValid())
        throw Error(QStringLiteral("O %1 não forma o nosso número do SICOOB pelo Bradesco: falta a data do documento "
                                   "(DataDocumento), cujo ano o nosso número leva.")
                        .arg(t.identificacao()));
    return t.DataDocumento.toString(QStringLiteral("yy")) + convenio.rightJustified(3, u'0') + t.NossoNumero();
}

// The "9" takes part in the digit's calculation only; it is not in the number that is printed or
// sent.
QString BradescoSicoob::MontarBaseDigitoNossoNumero(const Titulo &t) const
{
    return u'9' + baseDoNossoNumero(t);
}

void BradescoSicoob::AcrescentarValoresDoCampoLivre(Valores &v, const Titulo &t) const
{
    v.insert(QStringLiteral("base"), baseDoNossoNumero(t));
}

// Unlike the model, this makes no exception for slips issued by the bank. The composed number is
// always sent, and missing data stops the title.
NossoNumeroRemessa BradescoSicoob::DefineNossoNumeroDigitoRemessa(const Titulo &t) const
{
    return {baseDoNossoNumero(t), CalcularDigitoVerificador(t)};
}

QString BradescoSicoob::MontarCampoNossoNumero(const Titulo &t) const
{
    return baseDoNossoNumero(t) + CalcularDigitoVerificador(t);
}

QString BradescoSicoob::DefineEspecieDoc(const Titulo &t) const
{
    return especieDosCorrespondentes(t.EspecieDoc);
}

QString BradescoSicoob::DefineTipoInscricaoSacado(const Titulo &t) const
{
    return tipoDePessoa(t.sacado.pessoa);
}

QString BradescoSicoob::DefineInstrucaoProtestoBaixa(const Titulo &t) const
{
    return instrucaoDoModelo(t);
}

// Follows the model's order, detail first and then messages, but writes no separate guarantor
// record. The detail has to be added before the lines are counted for the message record.
void BradescoSicoob::GerarRegistroTransacao400(Titulo &t, Remessa &r)
{
    // The account digit is not in these records.
    r.adicionarDetalhe(MontarRegistroTipo1CNAB400(t, r), t);
    const QString mensagens = MontaInstrucoesCNAB400(t, int(r.linhas().size()), r);
    if (!mensagens.isEmpty())
        r.adicionarDetalhe(mensagens, t);
}

void BradescoSicoob::AcrescentarValoresDoDetalhe(Valores &v, const Titulo &t) const
{
    const Cedente &c = cedente();
    v.insert(QStringLiteral("agencia_com_digito"), Texto::digitos(c.Agencia()) + c.AgenciaDigito.trimmed());
    v.insert(QStringLiteral("codigo_cedente"), c.CodigoCedente);
    // Only tbCliEmite gives "2"; any other setting is sent as "1".
    v.insert(QStringLiteral("emissao_sicoob"),
             c.responEmissao == ResponEmissao::tbCliEmite ? QStringLiteral("2") : QStringLiteral("1"));
    // A name or a document is enough for the guarantor to count as present. His kind then goes
    // through tipoDePessoa, which gives "00" for anyone neither natural nor legal person.
    const SacadoAvalista &a = t.sacado.Avalista;
    // No guarantor: no kind of person either.
    v.insert(QStringLiteral("tipo_avalista"), a.NomeAvalista.isEmpty() && a.CNPJCPF.isEmpty() ? QStringLiteral("00")
                                                                                          : tipoDePessoa(a.pessoa));
}

} // namespace vx::boleto
