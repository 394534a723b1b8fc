/*
 * Builds the own number, the species and payer codes and the CNAB 400 records for Safra titles
 * issued on Bradesco, on top of the shared Bradesco model. A run goes header, details, trailer:
 * the header has to come first, because it stores the file number that the details and the trailer
 * repeat. Each record starts as a map of named values, which the Remessa sets into a layout and
 * adds to the file. A title with an unsupported characteristic or an overlong species code raises
 * an Error before its detail is added.
 */
#include "boleto/banks/SafraBradesco.h"

#include "boleto/banks/Comuns.h"
#include "boleto/engine/Boleto.h"
#include "boleto/engine/Remessa.h"
#include "core/util/Error.h"

namespace vx::boleto {

// Two-digit year of the document date, so 15/03/2024 gives "24". The own number, its digit base
// and the free field all take the year from here, so they agree with each other and all fail alike
// when the date is missing.
QString SafraBradesco::ano(const Titulo &t) const
{
    if (!t.DataDocumento.isValid())
        throw Error(QStringLiteral("O %1 não forma o nosso número do Safra pelo Bradesco: falta a data do documento "
                                   "(DataDocumento), cujo ano o nosso número leva.")
                        .arg(t.identificacao()));
    return t.DataDocumento.toString(QStringLiteral("yy"));
}

QString SafraBradesco::MontarBaseDigitoNossoNumero(const Titulo &t) const
{
    // Wallet, year and number joined without separators: wallet "09", a 2024 document and number
    // "000000001" give "0924000000001". The printed form below has the same parts in the same
    // order, with separators and the digit added.
    return t.Carteira() + ano(t) + t.NossoNumero();
}

void SafraBradesco::AcrescentarValoresDoCampoLivre(Valores &v, const Titulo &t) const
{
    v.insert(QStringLiteral("ano"), ano(t));
}

QString SafraBradesco::MontarCampoNossoNumero(const Titulo &t) const
{
    return t.Carteira() + u'/' + ano(t) + u' ' + t.NossoNumero() + u'-' + CalcularDigitoVerificador(t);
}

QString SafraBradesco::DefineEspecieDoc(const Titulo &t) const
{
    static const QHash<QString, QString> codigos{{QStringLiteral("DM"), QStringLiteral("01")},
                                                 {QStringLiteral("NP"), QStringLiteral("02")},
                                                 {QStringLiteral("NS"), QStringLiteral("03")},
                                                 {QStringLiteral("RC"), QStringLiteral("05")},
                                                 {QStringLiteral("DS"), QStringLiteral("09")}};
    // The lookup ignores case and outer spaces, so " dm " gives "01". A value outside the table
    // falls back to itself, trimmed but with its case kept, which lets a ready code of up to two
    // characters through.
    const QString codigo = codigos.value(t.EspecieDoc.trimmed().toUpper(), t.EspecieDoc.trimmed());
    // Two positions: a longer species would shift the rest of the record.
    if (codigo.size() > 2)
        throw Error(QStringLiteral("O %1 não pode ir para a remessa do Safra pelo Bradesco: a espécie do documento "
                                   "(EspecieDoc) \"%2\" não tem código neste banco; use DM, NP, NS, RC, DS ou um código "
                                   "de dois caracteres.")
                        .arg(t.identificacao(), t.EspecieDoc));
    return codigo;
}

QString SafraBradesco::DefineTipoInscricaoSacado(const Titulo &t) const
{
    switch (t.sacado.pessoa) {
    case Pessoa::pFisica: return QStringLiteral("01");
    case Pessoa::pJuridica: return QStringLiteral("02");
    default: return QStringLiteral("03");
    }
}

void SafraBradesco::GerarRegistroHeader400(int numeroRemessa, Remessa &r)
{
    // The count and total of the trailer are the run's own (the Remessa's),
    // so two runs never add up; the file number is this run's.
    m_numeroRemessa = numeroRemessa;
    r.adicionar(r.montar(QStringLiteral("header"), valoresDoHeader400(numeroRemessa, r), nullptr), QStringLiteral("header"));
}

void SafraBradesco::GerarRegistroTransacao400(Titulo &t, Remessa &r)
{
    const Cedente &c = cedente();
    const Sacado &s = t.sacado;
    QString caracteristica;
    // Chosen before any value is gathered, so a refused title adds no line to the remittance.
    switch (t.caracTitulo) {
    case CaracTitulo::tcSimples: caracteristica = QStringLiteral("1"); break;
    case CaracTitulo::tcVinculada: caracteristica = QStringLiteral("2"); break;
    default:
        throw Error(QStringLiteral("O %1 não pode ir para a remessa do Safra pelo Bradesco: a característica do título "
                                   "(CaracTitulo) só pode ser simples ou vinculada. Nenhum arquivo foi gravado.")
                        .arg(t.identificacao()));
    }
    // Days are sent only when the second instruction is "10" and the protest date falls after the
    // due date; otherwise the field stays 0. Due on 10 March with protest on 15 March gives 5.
    qint64 diasDeProtesto = 0;
    if (t.Instrucao2.trimmed().compare(QLatin1String("10"), Qt::CaseInsensitive) == 0 && t.DataProtesto().isValid()
        && t.DataProtesto() > t.Vencimento())
        diasDeProtesto = t.Vencimento().daysTo(t.DataProtesto());
    // The common values of a title come first and the bank's own are inserted over them, so where
    // a name occurs in both, the one below wins. Keep this order.
    Valores v = valoresDoTitulo(t);
    v.insert({
        {QStringLiteral("tipo_inscricao_sacado"), DefineTipoInscricaoSacado(t)},
        {QStringLiteral("cnpj"), Texto::digitos(c.CNPJCPF())},
        {QStringLiteral("codigo_cedente"), c.CodigoCedente},
        {QStringLiteral("nosso_numero"), t.NossoNumero()},
        {QStringLiteral("dias_protesto"), diasDeProtesto},
        {QStringLiteral("caracteristica"), caracteristica},
        {QStringLiteral("seu_numero"), t.SeuNumero},
        {QStringLiteral("agencia_com_digito"), Texto::digitos(c.Agencia()) + c.AgenciaDigito.trimmed()},
        {QStringLiteral("especie"), DefineEspecieDoc(t)},
        {QStringLiteral("aceite"), t.Aceite == AceiteTitulo::atSim ? QStringLiteral("A") : QStringLiteral("N")},
        {QStringLiteral("instrucao1"), t.Instrucao1.trimmed()},
        {QStringLiteral("instrucao2"), t.Instrucao2.trimmed()},
        {QStringLiteral("valor_mora_juros"), t.ValorMoraJuros},
        {QStringLiteral("data_desconto"), t.DataDesconto},
        {QStringLiteral("data_multa"), t.DataMulta},
        {QStringLiteral("percentual_multa"), t.PercentualMulta},
        {QStringLiteral("cnpj_sacado"), Texto::digitos(s.CNPJCPF)},
        {QStringLiteral("nome_sacado"), s.NomeSacado},
        {QStringLiteral("endereco_sacado"), s.Logradouro + u' ' + s.Numero},
        {QStringLiteral("bairro_sacado"), s.Bairro},
        {QStringLiteral("cep_sacado"), Texto::digitos(s.CEP)},
        {QStringLiteral("cidade_sacado"), s.Cidade},
        {QStringLiteral("uf_sacado"), s.UF},
        {QStringLiteral("nome_avalista"), s.Avalista.NomeAvalista},
        {QStringLiteral("numero_remessa"), m_numeroRemessa},
        {QStringLiteral("sequencia"), r.proximaSequencia()},
    });
    r.adicionarDetalhe(r.montar(QStringLiteral("detalhe1"), v, &t), t);
}

void SafraBradesco::GerarRegistroTrailler400(Remessa &r)
{
    // The count is of titles, not of lines, and the file number is the one stored by the header of
    // the same run.
    const Valores v{
        {QStringLiteral("registros"), r.titulos()},
        {QStringLiteral("valor_titulos"), QVariant::fromValue(r.valorDosTitulos())},
        {QStringLiteral("numero_remessa"), m_numeroRemessa},
        {QStringLiteral("sequencia"), r.proximaSequencia()},
    };
    r.adicionar(r.montar(QStringLiteral("trailer"), v, nullptr), QStringLiteral("trailer"));
}

} // namespace vx::boleto
