/*
 * Builds CNAB 400 and CNAB 240 remittance records for one bank, along with its 17-digit own
 * number, the check digit and the barcode free field. The own number is the shared piece: the
 * check digit, the printed form and both detail writers go through nossoNumeroAilos, so an account
 * or number that does not fit is stopped in each of them. Writers collect named values in a map,
 * with the common ones first and the bank's own laid over them, and pass it to a layout. The
 * methods store nothing in the object; records and sequence numbers are kept by the Remessa.
 */
#include "boleto/banks/Ailos.h"

#include "boleto/banks/Comuns.h"
#include "boleto/engine/Boleto.h"
#include "boleto/engine/Remessa.h"
#include "core/util/Error.h"
#include "core/util/Numbers.h"

#include <cmath>

namespace vx::boleto {

using namespace Texto;

namespace {

// Gives the five-character wallet variation: wallet 17 with a discounted title yields "04DSC".
// Wallets other than 11 and 17, and the remaining characteristics, leave it empty.
QString caracteristica400(int carteira, CaracTitulo carac)
{
    if (carteira != 11 && carteira != 17)
        return {};
    switch (carac) {
    case CaracTitulo::tcVinculada: return QStringLiteral("02VIN");
    case CaracTitulo::tcDescontada: return QStringLiteral("04DSC");
    case CaracTitulo::tcVendor: return QStringLiteral("08VDR");
    default: return {};
    }
}

} // namespace

// Joins the account with its digit, in 8 places, to the title's number, in 9. Account "12345" with
// digit "6" and number "789" give "00123456000000789".
QString Ailos::nossoNumeroAilos(const Titulo &t) const
{
    const Cedente &c = cedente();
    auto parte = [&](const QString &texto, int largura, const QString &campo) {
        const QString numero = comoNumero(digitos(texto));
        // Emptiness is tested on the digits themselves, so text without a single digit is refused
        // instead of being padded into a row of zeros. Too long a value must also stop here,
        // because rightJustified does not shorten it and the result would exceed 17 characters.
        if (digitos(texto).isEmpty() || numero.size() > largura)
            throw Error(QStringLiteral("O %1 não pode ser gerado: %2 \"%3\" deve ter de 1 a %4 dígitos no nosso número do Ailos.")
                            .arg(t.identificacao(), campo, texto)
                            .arg(largura));
        return numero.rightJustified(largura, u'0');
    };
    return parte(c.Conta() + c.ContaDigito, 8, QStringLiteral("a conta com o dígito (Conta e ContaDigito)"))
           + parte(t.NossoNumero(), 9, QStringLiteral("o nosso número (NossoNumero)"));
}

QString Ailos::CalcularDigitoVerificador(const Titulo &t) const
{
    CalcDigito modulo;
    const int resto = restoModulo11De9a2(modulo, nossoNumeroAilos(t));
    // The remainder itself is the digit, so 0 stays "0" and 7 stays "7". Only 10 needs a
    // substitute, since it would take two characters.
    return resto == 10 ? QStringLiteral("1") : QString::number(resto);
}

int Ailos::CalcularTamMaximoNossoNumero(const QString &, const QString &, const QString &) const
{
    // The account supplies the first part of the own number, so without it no length can be
    // promised. The three arguments play no part in the answer.
    if (cedente().Conta().trimmed().isEmpty())
        throw Error(QStringLiteral("Banco Cecred requer que a Conta seja informada."));
    // 8 places of account and digit plus 9 of the title's number, as nossoNumeroAilos joins them;
    // the two must change together.
    return 17;
}

QString Ailos::DefineCampoLivreCodigoBarras(const Titulo &t) const
{
    const Cedente &c = cedente();
    nossoNumeroAilos(t); // names the account or own number that does not fit
    const QString carteira = t.Carteira().trimmed();
    // Comparing the wallet with its own digits refuses text such as "1A", which digitos alone
    // would quietly reduce to another wallet.
    if (carteira.isEmpty() || carteira != digitos(carteira) || carteira.size() > perfil().TamanhoCarteira)
        throw Error(QStringLiteral("O %1 não pode ser gerado: a carteira (Carteira) \"%2\" do Ailos deve ser um número de até %3 dígitos.")
                        .arg(t.identificacao(), t.Carteira())
                        .arg(perfil().TamanhoCarteira));
    // Account and own number enter as separate values here, not as the joined 17 digits. Their
    // widths were already checked by the call above, whose result is not needed.
    const Valores v{
        {QStringLiteral("convenio"), comoNumero(digitos(c.Convenio))},
        {QStringLiteral("conta"), comoNumero(digitos(c.Conta() + c.ContaDigito))},
        {QStringLiteral("nosso_numero"), comoNumero(digitos(t.NossoNumero()))},
        {QStringLiteral("carteira"), carteira.leftJustified(perfil().TamanhoCarteira, u'0')},
    };
    return Layouts::doBanco(perfil().registros, QStringLiteral("barras"), QStringLiteral("campolivre"))
        .escrever(v, QStringLiteral("do ") + t.identificacao());
}

QString Ailos::MontarCampoNossoNumero(const Titulo &t) const
{
    // The printed form is the bare 17 digits, with neither separators nor the check digit.
    return nossoNumeroAilos(t);
}

QString Ailos::DefineCodigoNegativacao(const Titulo &t) const
{
    // Protest in calendar days and in working days share code "1", so the difference between them
    // is not carried by this code. GerarRegistroTransacao240 also relies on the result to choose
    // which date and day count to read.
    switch (t.codigoNegativacao) {
    case CodigoNegativacao::cnProtestarCorrido:
    case CodigoNegativacao::cnProtestarUteis: return QStringLiteral("1");
    case CodigoNegativacao::cnNegativar: return QStringLiteral("2");
    default: return QStringLiteral("3");
    }
}

void Ailos::GerarRegistroHeader400(int numeroRemessa, Remessa &r)
{
    const Cedente &c = cedente();
    const Valores v{
        {QStringLiteral("agencia"), comoNumero(digitos(c.Agencia()))},
        {QStringLiteral("agencia_digito"), c.AgenciaDigito},
        {QStringLiteral("conta"), comoNumero(digitos(c.Conta()))},
        {QStringLiteral("conta_digito"), c.ContaDigito},
        {QStringLiteral("nome_cedente"), c.Nome},
        {QStringLiteral("nome_banco"), QString::number(Numero()).rightJustified(3, u'0') + Nome()},
        {QStringLiteral("data_arquivo"), r.agora().date()},
        {QStringLiteral("numero_remessa"), numeroRemessa},
        {QStringLiteral("convenio"), comoNumero(digitos(c.Convenio))},
    };
    r.adicionar(r.montar(QStringLiteral("header"), v, nullptr), QStringLiteral("header"));
}

void Ailos::GerarRegistroTransacao400(Titulo &t, Remessa &r)
{
    const Cedente &c = cedente();
    const Sacado &s = t.sacado;
    const int carteira = carteiraNumerica(t, QStringLiteral("do Ailos"));
    // Only the two person types have a place in this record, so another one stops the title before
    // any sequence number is drawn.
    if (c.TipoInscricao != Pessoa::pFisica && c.TipoInscricao != Pessoa::pJuridica)
        throw Error(QStringLiteral("O %1 não pode ser gerado: o CNAB 400 do Ailos pede o beneficiário como pessoa física ou "
                                   "jurídica (TipoInscricao).")
                        .arg(t.identificacao()));
    // A document kind missing from this table is written as "00" and does not stop the title.
    static const QMap<QString, QString> especies{
        {QStringLiteral("DM"), QStringLiteral("01")}, {QStringLiteral("NP"), QStringLiteral("02")},
        {QStringLiteral("NS"), QStringLiteral("03")}, {QStringLiteral("RC"), QStringLiteral("05")},
        {QStringLiteral("LC"), QStringLiteral("08")}, {QStringLiteral("DS"), QStringLiteral("12")},
        {QStringLiteral("ND"), QStringLiteral("13")},
    };
    const QString movimento = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
    QString instrucao = QStringLiteral("00"), diasProtesto;
    // Protest is instructed only for movements "01" and "09" with a protest date after the due
    // date: due on the 10th with protest on the 15th gives 5 days. Movement "02" gets "44" and the
    // rest keep "00"; in both cases the days field receives an empty value.
    if ((movimento == u"01" || movimento == u"09") && t.DataProtesto().isValid() && t.DataProtesto() > t.Vencimento()) {
        instrucao = QStringLiteral("06");
        diasProtesto = diasDoCampo(t.Vencimento().daysTo(t.DataProtesto()), 2, QStringLiteral("dias de protesto (DataProtesto)"), t);
    } else if (movimento == u"02") {
        instrucao = QStringLiteral("44");
    }
    cepDoRegistro(s.CEP, t); // more than eight digits stops the title
    Valores v = valoresDoTitulo(t);
    inserirInscricaoDoCedente(v, c);
    // Values in braces are evaluated from first to last, so nossoNumeroAilos can refuse the title
    // before proximaSequencia() is reached; keep the sequence after it. The characteristic comes
    // from the issuer's settings, not from the title.
    v.insert({
        {QStringLiteral("agencia"), comoNumero(digitos(c.Agencia()))},
        {QStringLiteral("agencia_digito"), c.AgenciaDigito},
        {QStringLiteral("conta"), comoNumero(digitos(c.Conta()))},
        {QStringLiteral("conta_digito"), c.ContaDigito},
        {QStringLiteral("convenio"), digitos(c.Convenio)},
        {QStringLiteral("seu_numero"), t.SeuNumero},
        {QStringLiteral("nosso_numero"), nossoNumeroAilos(t)},
        {QStringLiteral("modalidade"), comoNumero(c.Modalidade.trimmed())},
        {QStringLiteral("caracteristica"), caracteristica400(carteira, c.caracTitulo)},
        {QStringLiteral("carteira"), t.Carteira()},
        {QStringLiteral("especie"), especies.value(t.EspecieDoc, QStringLiteral("00"))},
        {QStringLiteral("aceite"), t.Aceite == AceiteTitulo::atSim ? QStringLiteral("A") : QStringLiteral("N")},
        {QStringLiteral("instrucao"), instrucao},
        {QStringLiteral("valor_mora"), QVariant::fromValue(Currency::fromDouble(t.ValorMoraJuros))},
        {QStringLiteral("tipo_inscricao_sacado"), tipoDoPagador400(s.pessoa)},
        {QStringLiteral("mensagem"), t.Mensagem.value(0)},
        {QStringLiteral("dias_protesto"), diasProtesto},
        {QStringLiteral("sequencia"), r.proximaSequencia()},
    });
    // Street and number are joined by a comma, so "Rua A" and "10" become "Rua A, 10". The postal
    // code can be passed as plain digits because its length was checked above.
    inserirSacadoAparado(v, s, s.Logradouro.trimmed() + QStringLiteral(", ") + s.Numero.trimmed(), digitos(s.CEP));
    r.adicionarDetalhe(r.montar(QStringLiteral("detalhe7"), v, &t), t);
    // The fine travels in a record of its own, after the detail and with the next sequence number.
    // A title without a fine writes one record and leaves no gap.
    if (t.PercentualMulta > 0) {
        const Valores m{
            {QStringLiteral("data_multa"), t.DataMoraJuros},
            {QStringLiteral("valor_multa"), QVariant::fromValue(Currency::fromDouble(t.PercentualMulta))},
            {QStringLiteral("sequencia"), r.proximaSequencia()},
        };
        r.adicionarDetalhe(r.montar(QStringLiteral("multa"), m, &t), t);
    }
}

void Ailos::GerarRegistroHeader240(int numeroRemessa, Remessa &r)
{
    const Cedente &c = cedente();
    const QString conta = digitos(c.Conta());
    // The account block below pads to 12 places but does not cut, so a longer account would push
    // the digits after it out of position.
    if (conta.size() > 12)
        throw Error(QStringLiteral("A conta (Conta) \"%1\" do beneficiário não cabe nos 12 dígitos do CNAB 240 do Ailos.").arg(c.Conta()));
    const QString digitoAgencia = primeiro(c.AgenciaDigito, u'0');
    Valores v = valoresDoHeader240(numeroRemessa, r);
    // The account block is always 14 characters when each digit is one character: account "12345"
    // with digit "6" and no joint digit gives "000000012345", "6" and a space. Padding the joint
    // digit to one place keeps the block's length when it is empty.
    v.insert({
        {QStringLiteral("tipo_inscricao"), c.TipoInscricao == Pessoa::pJuridica ? QStringLiteral("2") : QStringLiteral("1")},
        {QStringLiteral("convenio"), c.Convenio},
        {QStringLiteral("agencia_digitos"), digitos(c.Agencia())},
        {QStringLiteral("agencia"), digitos(c.Agencia())},
        {QStringLiteral("digito_agencia"), digitoAgencia},
        {QStringLiteral("conta_bloco"), conta.rightJustified(12, u'0') + primeiro(c.ContaDigito, u'0')
                                            + c.DigitoVerificadorAgenciaConta.left(1).leftJustified(1, u' ')},
        {QStringLiteral("nome_cedente_maiusculo"), maiusculasAscii(semAcentos(c.Nome))},
        {QStringLiteral("nome_banco"), Nome()},
        {QStringLiteral("densidade"), QString()},
    });
    r.adicionarHeaders240(v);
}

void Ailos::GerarRegistroTransacao240(Titulo &t, Remessa &r)
{
    const Cedente &c = cedente();
    const Sacado &s = t.sacado;
    // This code drives the block below: "1" reads the protest date and days, "2" the credit-bureau
    // ones. With "3" the date stays invalid.
    const QString codigoProtesto = DefineCodigoNegativacao(t);
    QDate dataProtesto;
    int diasProtesto = 0;
    if (codigoProtesto == u"1") {
        dataProtesto = t.DataProtesto();
        diasProtesto = t.DiasDeProtesto();
    } else if (codigoProtesto == u"2") {
        dataProtesto = t.DataNegativacao();
        diasProtesto = t.DiasDeNegativacao();
    }
    // The days are written only when the chosen date falls after the due date; otherwise the field
    // gets "00", even if the title carries a day count.
    const bool comPrazo = dataProtesto.isValid() && dataProtesto > t.Vencimento();
    // The characteristic is taken from the issuer, and every kind not listed below counts as
    // simple, "1".
    QString caracteristica = QStringLiteral("1");
    switch (c.caracTitulo) {
    case CaracTitulo::tcVinculada: caracteristica = QStringLiteral("2"); break;
    case CaracTitulo::tcCaucionada: caracteristica = QStringLiteral("3"); break;
    case CaracTitulo::tcDescontada: caracteristica = QStringLiteral("4"); break;
    default: break;
    }
    // Interest needs both a value and a date. Missing either, it is coded "3", the same code given
    // to an interest type that is neither a daily amount nor a monthly rate.
    const bool mora = t.ValorMoraJuros > 0 && t.DataMoraJuros.isValid();
    const QString codigoMora = !mora                                          ? QStringLiteral("3")
                               : t.CodigoMoraJuros == CodigoJuros::cjValorDia   ? QStringLiteral("1")
                               : t.CodigoMoraJuros == CodigoJuros::cjTaxaMensal ? QStringLiteral("2")
                                                                                : QStringLiteral("3");
    const bool descontoNaData = t.ValorDesconto > Currency() && t.DataDesconto.isValid();
    const bool multa = t.PercentualMulta > 0;
    // A fixed fine is the amount itself; a percentage becomes the amount it
    // is of this title under code 1, or stays a rate under code 2.
    const bool multaCodigo1 = t.codigoMulta == CodigoMulta::cmPercentual || t.MultaValorFixo;
    // On a title of 150.00, a fine of 2 percent is written as 3.00 under code 1, but as 2.00 under
    // code 2, where it remains a rate. A fixed fine of 5 is written as 5.00, with no calculation
    // on the title's value.
    const Currency valorMulta = !multaCodigo1  ? Currency::fromDouble(t.PercentualMulta)
                                : t.MultaValorFixo ? Currency::fromDouble(t.PercentualMulta)
                                                   : Currency::fromDouble(ArredondaABNT(t.PercentualMulta / 100.0 * t.ValorDocumento().toDouble()));
    // The message lines are trimmed one by one and later joined by single spaces; the last trim
    // removes the spaces that blank lines would leave at either end.
    QStringList linhas;
    for (const QString &linha : t.Mensagem)
        linhas.append(linha.trimmed());
    Valores v = valoresDoTitulo(t);
    inserirContaComoDigitada(v, c);
    // Negative interest and discount values are replaced by zero. Document kinds reduce to two
    // codes, "02" for "DM" and "04" for everything else.
    v.insert({
        {QStringLiteral("nosso_numero"), nossoNumeroAilos(t)},
        {QStringLiteral("caracteristica"), caracteristica},
        {QStringLiteral("emissao"), codigoDeEmissao(t, QStringLiteral("22"), QStringLiteral("11"), QStringLiteral("41"),
                                                    QStringLiteral("52"))},
        {QStringLiteral("especie"), t.EspecieDoc == u"DM" ? QStringLiteral("02") : QStringLiteral("04")},
        {QStringLiteral("aceite"), t.Aceite == AceiteTitulo::atSim ? QStringLiteral("A") : QStringLiteral("N")},
        {QStringLiteral("codigo_mora"), codigoMora},
        {QStringLiteral("data_mora"), mora ? t.DataMoraJuros : QDate()},
        {QStringLiteral("valor_mora"), QVariant::fromValue(Currency::fromDouble(t.ValorMoraJuros > 0 ? t.ValorMoraJuros : 0))},
        {QStringLiteral("codigo_desconto"), t.codigoDesconto != CodigoDesconto::cdSemDesconto ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("data_desconto"), descontoNaData ? t.DataDesconto : QDate()},
        {QStringLiteral("valor_desconto"), QVariant::fromValue(t.ValorDesconto > Currency() ? t.ValorDesconto : Currency())},
        {QStringLiteral("seu_numero"), t.SeuNumero},
        {QStringLiteral("codigo_protesto"), codigoProtesto},
        {QStringLiteral("dias_protesto"), comPrazo ? diasDoCampo(diasProtesto, 2, QStringLiteral("dias de protesto ou negativação"), t)
                                                   : QStringLiteral("00")},
        {QStringLiteral("tipo_inscricao_sacado"), s.pessoa == Pessoa::pJuridica ? QStringLiteral("2") : QStringLiteral("1")},
        {QStringLiteral("codigo_multa"), multaCodigo1 ? QStringLiteral("1") : QStringLiteral("2")},
        {QStringLiteral("data_multa"), t.DataMoraJuros},
        {QStringLiteral("valor_multa"), QVariant::fromValue(valorMulta)},
        {QStringLiteral("mensagem"), linhas.join(u' ').trimmed()},
    });
    // The address values go in after the bank's own, and the postal code passes through
    // cepDoRegistro before any segment is added.
    inserirSacado(v, s, cepDoRegistro(s.CEP, t));
    QStringList segmentos{QStringLiteral("p"), QStringLiteral("q")};
    // Segment R exists only when there is a fine, so the fine values placed in the map have no
    // effect on a title without one.
    if (multa)
        segmentos << QStringLiteral("r");
    // The list itself is tested, not its text: a list holding one blank line still brings segment
    // S.
    if (!t.Mensagem.isEmpty())
        segmentos << QStringLiteral("s");
    // The segments go out in the order of the list, P and Q first, then the optional ones, all
    // filled from the same map.
    r.adicionarSegmentos(segmentos, v, t);
}

} // namespace vx::boleto
