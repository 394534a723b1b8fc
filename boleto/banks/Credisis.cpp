/*
 * Composes CrediSIS's twenty-position own number and writes the bank's CNAB 400 and CNAB 240
 * records. The composed number serves the printed slip, the free field and CNAB 240, while CNAB
 * 400 registers a form that depends on the length of the agreement. In CNAB 400 a title yields a
 * detail and a fine record, numbered as a pair; in CNAB 240 it yields segments P, Q and R from one
 * set of values. Both transaction writers may change the title they receive, its first instruction
 * in one and its species in the other, so values taken from it depend on when they are read.
 */
#include "boleto/banks/Credisis.h"

#include "boleto/banks/Comuns.h"
#include "boleto/engine/Boleto.h"
#include "boleto/engine/Remessa.h"
#include "core/util/Error.h"

#include <cmath>

namespace vx::boleto {

using namespace Texto;

namespace {

// Amounts some CNAB 240 fields carry in cents within 13 digits, then "00".
QString centavosComZeros(double valor)
{
    // 12,34 becomes 1234 cents and then "000000000123400", fifteen characters. Rounding comes
    // before the conversion because the product may fall just under the whole cent. Zero and
    // negative values give fifteen zeros. Percentages use this overload too: 2 % gives
    // "000000000020000".
    const qint64 c = qint64(std::nearbyint(valor * 100));
    return c > 0 ? QString::number(c).rightJustified(13, u'0') + QStringLiteral("00") : QString(15, u'0');
}

QString centavosComZeros(Currency valor)
{
    // Dividing the raw value by a hundredth of the scale yields cents without passing through
    // floating point: 10,50 gives 1050 and then "000000000105000". Fractions of a cent are rounded
    // half to even first, so the division drops nothing.
    return valor > Currency() ? QString::number(valor.roundedHalfEven(2).raw() / (Currency::Scale / 100)).rightJustified(13, u'0')
                                    + QStringLiteral("00")
                              : QString(15, u'0');
}

QString aceite(const Titulo &t)
{
    return t.Aceite == AceiteTitulo::atSim ? QStringLiteral("A") : QStringLiteral("N");
}

// `ne` is the spelling that stands for code "21": the CNAB 400 writer passes "ME" and the CNAB 240
// writer "NE". Since it changes with the caller, the map is built on each call and not kept
// static. A species not listed returns as typed, so one already given as a code passes through.
QString especieCredisis(const QString &especie, const QString &ne)
{
    const QMap<QString, QString> codigos{
        {QStringLiteral("DMI"), QStringLiteral("03")}, {QStringLiteral("DSI"), QStringLiteral("05")},
        {QStringLiteral("NP"), QStringLiteral("12")},  {QStringLiteral("RC"), QStringLiteral("17")},
        {ne, QStringLiteral("21")},                    {QStringLiteral("NF"), QStringLiteral("23")},
    };
    return codigos.value(especie, especie);
}

} // namespace

QString Credisis::nossoNumeroComposto(const Titulo &t) const
{
    const Cedente &c = cedente();
    const QString numero = digitos(t.NossoNumero());
    // Tested on the digits alone: an own number with no digit at all stops the title, while
    // punctuation between digits is simply dropped.
    if (numero.isEmpty())
        throw Error(QStringLiteral("O %1 não pode ser gerado: o nosso número (NossoNumero) \"%2\" da CrediSIS deve ser um número.")
                        .arg(t.identificacao(), t.NossoNumero()));
    // The parts fill 3 + 1 + 4 + 6 + 6 = 20 places. With digit 4, agency "1", agreement "123456"
    // and number "12" the result is "09740001123456000012". comoNumero comes before the filling so
    // that zeros typed in front of the number do not count against its six places.
    return QStringLiteral("097") + CalcularDigitoVerificador(t) + zeros(digitos(c.Agencia()), 4)
           + zeros(digitos(c.Convenio), 6) + zeros(comoNumero(numero), 6);
}

QString Credisis::CalcularDigitoVerificador(const Titulo &t) const
{
    CalcDigito m;
    m.CalculoPadrao();
    m.Documento = t.NossoNumero();
    m.Calcular();
    const int resto = m.SomaDigitos % 11;
    // Remainders 0 and 1 would give 11 and 10 by subtraction, so they have their own digits, "1"
    // and "0". A sum of 25 leaves 3 and gives "8". The result is one digit in each case, as the
    // composed number needs.
    return resto == 0 ? QStringLiteral("1") : resto == 1 ? QStringLiteral("0") : QString::number(11 - resto);
}

QString Credisis::DefineCampoLivreCodigoBarras(const Titulo &t) const
{
    // Five zeros and the twenty places of the composed number fill the 25 positions of a boleto's
    // free field.
    return QStringLiteral("00000") + nossoNumeroComposto(t);
}

QString Credisis::MontarCampoNossoNumero(const Titulo &t) const
{
    return nossoNumeroComposto(t);
}

QString Credisis::MontarCampoCarteira(const Titulo &t) const
{
    const QString modalidade = cedente().Modalidade;
    // Wallet "18" with modality "027" shows as "18/027"; without a modality there is no slash.
    return modalidade.isEmpty() ? t.Carteira() : t.Carteira() + u'/' + modalidade;
}

QString Credisis::NossoNumeroDaRemessa(const Titulo &t) const
{
    // The agreement's length as typed, zeros included, picks the form. The cases are tested in
    // order, and the first one must stay ahead of the five-or-six-digit case, which would also
    // match it.
    const QString convenio = cedente().Convenio;
    const qsizetype l = convenio.size();
    const QString numero = t.NossoNumero();
    // For these wallets the number stands alone, filled to 17 places, without the agreement in
    // front. It applies only when the profile allows own numbers of 17.
    if ((t.Carteira() == u"16" || t.Carteira() == u"18") && l == 6 && perfil().TamanhoMaximoNossoNum == 17)
        return numero.rightJustified(17, u'0');
    // Four places of agreement and seven of number: "123" and "45" give "01230000045". An empty
    // agreement comes here too and counts as zeros.
    if (l <= 4)
        return convenio.rightJustified(4, u'0') + numero.rightJustified(7, u'0');
    if (l <= 6) {
        // Five places: the number itself, never its first five digits of six.
        const QString valor = comoNumero(numero);
        // The length is measured without leading zeros, so "0000067" fits and "123456" is refused.
        if (valor.size() > 5)
            throw Error(QStringLiteral("O %1 não pode ser gerado: com o convênio (Convenio) de %2 dígitos a CrediSIS registra o "
                                       "nosso número (NossoNumero) em 5 dígitos, e %3 não cabe.")
                            .arg(t.identificacao())
                            .arg(l)
                            .arg(valor));
        // Six and five places, eleven again: agreement "12345" and number "67" give "01234500067".
        return convenio.rightJustified(6, u'0') + valor.rightJustified(5, u'0');
    }
    // Seven digits of agreement and the number's last ten make 17 places. A longer agreement is
    // not written into the number at all; it goes as typed.
    if (l == 7)
        return convenio + numero.right(10);
    return numero;
}

void Credisis::GerarRegistroHeader400(int numeroRemessa, Remessa &r)
{
    const Cedente &c = cedente();
    const QString convenio = c.Convenio.trimmed();
    // An agreement of seven digits or more moves to the long field and leaves zeros in the short
    // one; a shorter one leaves the long field empty. The detail writer picks its record type at
    // the same length, so the two tests must change together.
    const bool longo = convenio.size() >= 7;
    const Valores v{
        {QStringLiteral("agencia"), c.Agencia().right(4)},
        {QStringLiteral("agencia_digito"), c.AgenciaDigito},
        {QStringLiteral("conta"), c.Conta().right(8)},
        {QStringLiteral("conta_digito"), c.ContaDigito},
        {QStringLiteral("convenio"), longo ? QStringLiteral("000000") : convenio},
        {QStringLiteral("convenio_longo"), longo ? convenio.rightJustified(7, u'0') : QString()},
        {QStringLiteral("nome_cedente"), c.Nome},
        {QStringLiteral("banco"), Numero()},
        {QStringLiteral("data_arquivo"), r.agora().date()},
        {QStringLiteral("numero_remessa"), numeroRemessa},
    };
    r.adicionar(r.montar(QStringLiteral("header"), v, nullptr), QStringLiteral("header"));
}

// Returns the four positions of the two instructions and the text of the protest-days field. It
// may also rewrite the title's first instruction, which is why it takes the title by non-const
// reference.
std::pair<QString, QString> Credisis::instrucoes400(Titulo &t) const
{
    const QString segunda = zeros(t.Instrucao2.trimmed(), 2);
    // Without a protest date after the due date, "07" is sent whatever the first instruction said,
    // and the title is changed to match. The second instruction is kept and no days are sent.
    if (!t.DataProtesto().isValid() || t.DataProtesto() <= t.Vencimento()) {
        t.Instrucao1 = QStringLiteral("07");
        return {QStringLiteral("07") + segunda, QString()};
    }
    const qint64 dias = t.Vencimento().daysTo(t.DataProtesto());
    const QString primeira = t.Instrucao1.trimmed();
    // Three, four and five days have codes of their own, "03" to "05". Any other count goes as
    // "06": 4 days give "04", while 2 or 10 days give "06" with the count beside it.
    const QString codigo = dias >= 3 && dias <= 5 ? QStringLiteral("0%1").arg(dias) : QStringLiteral("06");
    // Another instruction beside a protest date has no code in the layout.
    if (!primeira.isEmpty() && primeira != codigo)
        throw Error(QStringLiteral("O %1 não pode ser gerado: a instrução 1 (Instrucao1) \"%2\" não combina com o protesto "
                                   "%3 dias após o vencimento, que a CrediSIS registra com a instrução %4. Deixe a instrução "
                                   "1 vazia ou informe %4.")
                        .arg(t.identificacao(), primeira)
                        .arg(dias)
                        .arg(codigo));
    // Codes "03" to "05" already state the days, so the days field stays empty for them.
    if (codigo != u"06")
        return {codigo + segunda, QString()};
    // Two digits hold up to 99 days; a later protest date stops the title here.
    return {codigo + segunda, diasDoCampo(dias, 2, QStringLiteral("dias de protesto (DataProtesto)"), t)};
}

void Credisis::GerarRegistroTransacao400(Titulo &t, Remessa &r)
{
    const Cedente &c = cedente();
    const Sacado &s = t.sacado;
    // Read as a number so that the comparisons below do not depend on leading zeros; a wallet that
    // is not a number stops the title.
    const int w = carteiraNumerica(t, QStringLiteral("da CrediSIS"));
    // Wallets 11, 31 and 51 go without an own number; 12, 15 and 17 do so unless the client issues
    // the slip. The field then gets twenty zeros and its digit a blank, and NossoNumeroDaRemessa,
    // with its length check, is not called.
    const bool semNossoNumero = w == 11 || w == 31 || w == 51
                                || ((w == 12 || w == 15 || w == 17) && c.responEmissao != ResponEmissao::tbCliEmite);
    const QString convenio = c.Convenio.trimmed();
    const bool tipo7 = convenio.size() > 6;
    // Five characters in each case, to keep the field's width. Only wallets 11 and 17 state a
    // kind; the others, and kinds without a case below, stay blank.
    QString caracteristica(5, u' ');
    if (w == 11 || w == 17) {
        switch (c.caracTitulo) {
        case CaracTitulo::tcVinculada: caracteristica = QStringLiteral("02VIN"); break;
        case CaracTitulo::tcDescontada: caracteristica = QStringLiteral("04DSC"); break;
        case CaracTitulo::tcVendor: caracteristica = QStringLiteral("08VDR"); break;
        default: break;
        }
    }
    // Called before valoresDoTitulo so that the values read from the title already see an
    // instruction rewritten to "07", and so that a refusal comes before any record is added.
    const auto [instrucoes, diasProtesto] = instrucoes400(t);
    // Zeros mean there is no discount. A discount whose date is missing or not after 1 January
    // 2000 goes as "777777" in place of a date.
    QString dataDesconto = QStringLiteral("000000");
    if (t.ValorDesconto > Currency())
        dataDesconto = t.DataDesconto > QDate(2000, 1, 1) ? t.DataDesconto.toString(QStringLiteral("ddMMyy")) : QStringLiteral("777777");
    QStringList endereco;
    for (const QString &parte : {s.Logradouro, s.Numero, s.Complemento})
        endereco.append(parte.trimmed());
    cepDoRegistro(s.CEP, t); // more than eight digits stops the title
    // Both sequence numbers come from this count: with only the header in the run, the detail is 2
    // and its fine record 3. A record added between them would need the second offset changed.
    const int antes = int(r.linhas().size());
    Valores v = valoresDoTitulo(t);
    inserirInscricaoDoCedente(v, c);
    // These replace any general value of the same name. Interest is sent here as a money amount,
    // not as the rate Credisan writes, and the account keeps its last eight characters.
    v.insert({
        {QStringLiteral("agencia"), c.Agencia()},
        {QStringLiteral("agencia_digito"), c.AgenciaDigito},
        {QStringLiteral("conta"), c.Conta().right(8)},
        {QStringLiteral("conta_digito"), c.ContaDigito},
        {QStringLiteral("convenio"), convenio},
        {QStringLiteral("seu_numero"), t.SeuNumero},
        {QStringLiteral("nosso_numero"), semNossoNumero ? QString(20, u'0') : NossoNumeroDaRemessa(t)},
        {QStringLiteral("digito_nosso_numero"), semNossoNumero ? QStringLiteral(" ") : CalcularDigitoVerificador(t)},
        {QStringLiteral("modalidade"), c.Modalidade.trimmed()},
        {QStringLiteral("caracteristica"), caracteristica},
        {QStringLiteral("carteira"), t.Carteira()},
        {QStringLiteral("especie"), especieCredisis(t.EspecieDoc, QStringLiteral("ME"))},
        {QStringLiteral("aceite"), aceite(t)},
        {QStringLiteral("instrucoes"), instrucoes},
        {QStringLiteral("valor_mora"), QVariant::fromValue(Currency::fromDouble(t.ValorMoraJuros))},
        {QStringLiteral("data_desconto"), dataDesconto},
        {QStringLiteral("tipo_inscricao_sacado"), tipoDoPagador400(s.pessoa)},
        {QStringLiteral("mensagem"), t.Mensagem.value(0)},
        {QStringLiteral("dias_protesto"), diasProtesto},
        {QStringLiteral("sequencia"), antes + 1},
    });
    inserirSacadoAparado(v, s, endereco.join(QStringLiteral(", ")), digitos(s.CEP));
    r.adicionarDetalhe(r.montar(tipo7 ? QStringLiteral("detalhe7") : QStringLiteral("detalhe1"), v, &t), t);
    const bool multa = t.PercentualMulta > 0;
    // Written for titles without a fine too, with code "9", a null date and zero. The percentage
    // goes in hundredths: 2 % is "200".
    const Valores fine{
        {QStringLiteral("codigo_multa"), multa ? QStringLiteral("2") : QStringLiteral("9")},
        {QStringLiteral("data_multa"), multa ? t.DataMoraJuros : QDate()},
        {QStringLiteral("valor_multa"), QString::number(qint64(std::nearbyint(t.PercentualMulta * 100)))},
        {QStringLiteral("sequencia"), antes + 2},
    };
    r.adicionarDetalhe(r.montar(QStringLiteral("multa"), fine, &t), t);
}

void Credisis::GerarRegistroHeader240(int numeroRemessa, Remessa &r)
{
    const Cedente &c = cedente();
    Valores v = valoresDoHeader240(numeroRemessa, r);
    // Inserted over the common header values. The inscription type has one digit here, and
    // anything but a company is "1". Accents are folded before upper-casing because the latter is
    // for ASCII letters: an accented one would otherwise stay small.
    v.insert({
        {QStringLiteral("tipo_inscricao"), c.TipoInscricao == Pessoa::pJuridica ? QStringLiteral("2") : QStringLiteral("1")},
        {QStringLiteral("convenio"), c.Convenio},
        {QStringLiteral("agencia"), c.Agencia()},
        {QStringLiteral("conta"), digitos(c.Conta())},
        {QStringLiteral("conta_digito"), c.ContaDigito},
        {QStringLiteral("nome_cedente_maiusculo"), maiusculasAscii(semAcentos(c.Nome))},
    });
    r.adicionarHeaders240(v);
}

void Credisis::GerarRegistroTransacao240(Titulo &t, Remessa &r)
{
    const Cedente &c = cedente();
    const Sacado &s = t.sacado;
    // Composed before the title is changed, so an own number without digits is refused with the
    // title still as it came.
    const QString nossoNumero = nossoNumeroComposto(t);
    // The copy being written carries the kind's code from here on.
    t.EspecieDoc = especieCredisis(t.EspecieDoc, QStringLiteral("NE"));

    QString protesto;
    const bool negativacaoUteis = t.TipoDiasNegativacao() == TipoDiasIntrucao::diUteis;
    const bool protestoUteis = t.TipoDiasProtesto() == TipoDiasIntrucao::diUteis;
    // An explicit code decides by itself. Otherwise the dates do: a negativation date comes before
    // a protest date, each with its code for business or calendar days, and neither date gives
    // "3", the same as an explicit order not to protest.
    switch (t.codigoNegativacao) {
    case CodigoNegativacao::cnProtestarCorrido: protesto = QStringLiteral("1"); break;
    case CodigoNegativacao::cnProtestarUteis: protesto = QStringLiteral("2"); break;
    case CodigoNegativacao::cnNaoProtestar: protesto = QStringLiteral("3"); break;
    case CodigoNegativacao::cnNegativar: protesto = negativacaoUteis ? QStringLiteral("5") : QStringLiteral("4"); break;
    case CodigoNegativacao::cnNaoNegativar: protesto = QStringLiteral("6"); break;
    default:
        protesto = t.DataNegativacao().isValid() ? (negativacaoUteis ? QStringLiteral("5") : QStringLiteral("4"))
                   : t.DataProtesto().isValid()  ? (protestoUteis ? QStringLiteral("2") : QStringLiteral("1"))
                                                 : QStringLiteral("3");
    }
    const bool mora = t.ValorMoraJuros > 0;
    const bool desconto = t.ValorDesconto > Currency();
    // The enumerator's numeric value is the code in the file, so the order of that enumeration is
    // part of the format. Zero also suppresses the second discount's date below.
    const QString codigoDesconto2 = QString::number(int(t.TipoDesconto2));
    const bool multa = t.PercentualMulta > 0;
    // The date is required only when there is a fine, and the check stands before any segment is
    // added.
    if (multa && !t.DataMulta.isValid())
        throw Error(QStringLiteral("O %1 não pode ser gerado: tem multa (PercentualMulta) e não tem a data da multa (DataMulta), "
                                   "que o segmento R da CrediSIS exige.")
                        .arg(t.identificacao()));
    // Normalised to eight digits first, since the split into five and three below counts
    // positions.
    const QString cep = cepDoRegistro(s.CEP, t);
    Valores v = valoresDoTitulo(t);
    inserirSacadoCepEmDuasPartes(v, s, s.Logradouro + u' ' + s.Numero + u' ' + s.Complemento, cep);
    // Without interest the code is "3" with a null date and zeros. The discount code is "0"
    // without an amount, "1" with a valid date and "3" without one. Protest days are counted from
    // the due date, ten days giving "10", and are "00" when no protest date lies after it. An
    // absent second discount is left empty, while an absent first one is fifteen zeros.
    v.insert({
        {QStringLiteral("agencia"), c.Agencia()},
        {QStringLiteral("conta"), c.Conta()},
        {QStringLiteral("conta_digito"), c.ContaDigito},
        {QStringLiteral("nosso_numero"), nossoNumero},
        {QStringLiteral("emissao"), codigoDeEmissao(t, QStringLiteral("22"), QStringLiteral("11"), QStringLiteral("41"),
                                                    QStringLiteral("52"))},
        {QStringLiteral("especie"), t.EspecieDoc},
        {QStringLiteral("aceite"), aceite(t)},
        {QStringLiteral("codigo_mora"), mora ? QStringLiteral("1") : QStringLiteral("3")},
        {QStringLiteral("data_mora"), mora ? t.DataMoraJuros : QDate()},
        {QStringLiteral("valor_mora"), centavosComZeros(t.ValorMoraJuros)},
        {QStringLiteral("codigo_desconto"), !desconto ? QStringLiteral("0") : t.DataDesconto.isValid() ? QStringLiteral("1")
                                                                                                       : QStringLiteral("3")},
        {QStringLiteral("data_desconto"), desconto ? t.DataDesconto : QDate()},
        {QStringLiteral("valor_desconto"), centavosComZeros(t.ValorDesconto)},
        {QStringLiteral("seu_numero"), t.SeuNumero},
        {QStringLiteral("codigo_protesto"), protesto},
        {QStringLiteral("dias_protesto"), t.DataProtesto().isValid() && t.DataProtesto() > t.Vencimento()
                                              ? diasDoCampo(t.Vencimento().daysTo(t.DataProtesto()), 2,
                                                            QStringLiteral("dias de protesto (DataProtesto)"), t)
                                              : QStringLiteral("00")},
        {QStringLiteral("tipo_inscricao_sacado"), s.pessoa == Pessoa::pJuridica ? QStringLiteral("2") : QStringLiteral("1")},
        {QStringLiteral("codigo_desconto2"), codigoDesconto2},
        {QStringLiteral("data_desconto2"), codigoDesconto2 == u"0" ? QDate() : t.DataDesconto2},
        {QStringLiteral("valor_desconto2"),
         t.ValorDesconto2 > Currency() ? QString::number(t.ValorDesconto2.roundedHalfEven(2).raw() / (Currency::Scale / 100))
                                             .rightJustified(15, u'0')
                                       : QString()},
        {QStringLiteral("codigo_multa"), multa ? QStringLiteral("2") : QStringLiteral("1")},
        {QStringLiteral("data_multa"), multa ? t.DataMulta.toString(QStringLiteral("ddMMyyyy")) : QString()},
        {QStringLiteral("valor_multa"), centavosComZeros(t.PercentualMulta)},
        {QStringLiteral("instrucao1"), t.Instrucao1},
        {QStringLiteral("instrucao2"), t.Instrucao2},
    });
    // The three segments are filled from the same map, so a name used in more than one has the
    // same value in each. Segment R goes out even without a fine, with code "1" and no date.
    r.adicionarSegmentos({QStringLiteral("p"), QStringLiteral("q"), QStringLiteral("r")}, v, t);
}

} // namespace vx::boleto
