/*
 * Validates and writes titles for Vórtx, where the agency, account and own number must be plain
 * numbers. One helper checks such text and strips its leading zeros, and it serves the check
 * digit, the free field and the CNAB 400 detail, so a bad value stops the title with the field's
 * name in the message. The detail method rejects unsupported titles before it takes a sequence
 * number. Names and free text lose their accents on the way into the records.
 */
#include "boleto/banks/Vortx.h"

#include "boleto/banks/Comuns.h"
#include "boleto/engine/Boleto.h"
#include "boleto/engine/Remessa.h"
#include "core/util/Error.h"

#include <cmath>

namespace vx::boleto {

using namespace Texto;

namespace {

// The text read as a whole number, written back without leading zeros;
// anything but digits stops the title naming the field.
QString normalizado(const QString &valor, const QString &campo, const Titulo &t)
{
    const QString texto = valor.trimmed();
    // Starting from false for empty text makes a blank field fail in the same way as one with
    // letters.
    bool soDigitos = !texto.isEmpty();
    for (QChar c : texto)
        soDigitos = soDigitos && c.isDigit();
    if (!soDigitos)
        throw Error(QStringLiteral("O campo %1 (\"%2\") do %3 precisa ser um número para o banco Vórtx.")
                        .arg(campo, valor, t.identificacao()));
    // Works on the text and never converts it to an integer, so a long number cannot overflow. The
    // loop stops at one character, so "000" gives "0" and not an empty string.
    QString d = texto;
    while (d.size() > 1 && d.startsWith(u'0'))
        d.remove(0, 1);
    return d;
}

// Weights run from 9 down to 2 starting at the last digit, then begin again at 9. The remainder by
// 11 is itself the digit, not subtracted from 11. For "123" the sum is 3*9 + 2*8 + 1*7 = 50, and
// 50 leaves 6. For "6" the sum is 54, which leaves 10 and so gives "0".
QString digitoVortx(const QString &numero)
{
    int soma = 0, peso = 9;
    for (qsizetype i = numero.size() - 1; i >= 0; --i) {
        soma += numero.at(i).digitValue() * peso;
        peso = peso == 2 ? 9 : peso - 1;
    }
    const int resto = soma % 11;
    return resto == 0 || resto == 10 ? QStringLiteral("0") : QString::number(resto);
}

} // namespace

QString Vortx::CalcularDigitoVerificador(const Titulo &t) const
{
    // Zeros on the left add nothing to the weighted sum, so a number typed with or without them
    // gets the same digit. An empty own number throws here.
    return digitoVortx(zeros(normalizado(t.NossoNumero(), QStringLiteral("Nosso número (NossoNumero)"), t), 11));
}

// When the bank issues the boleto, an empty or all-zero number means it still has to assign one,
// so zeros at the full width and digit "0" are sent. A number that is already set is kept with its
// digit. In the other case the title's number goes out as it is.
NossoNumeroRemessa Vortx::DefineNossoNumeroDigitoRemessa(const Titulo &t) const
{
    const QString numero = t.NossoNumero();
    if (cedente().responEmissao == ResponEmissao::tbBancoEmite) {
        if (!numero.isEmpty() && numero != QString(numero.size(), u'0'))
            return {numero, CalcularDigitoVerificador(t)};
        return {QString(CalcularTamMaximoNossoNumero(t.Carteira(), numero, QString()), u'0'), QStringLiteral("0")};
    }
    // The empty case is answered here because calculating the digit of an empty number would
    // throw.
    return {numero, numero.isEmpty() ? QStringLiteral("0") : CalcularDigitoVerificador(t)};
}

Valores Vortx::ValoresDoCampoLivre(const Titulo &t) const
{
    const Cedente &c = cedente();
    // Starts from the base class's values and replaces the ones this bank needs as plain numbers,
    // so it has to run before the inserts.
    Valores v = BankRules::ValoresDoCampoLivre(t);
    v.insert(QStringLiteral("agencia"), normalizado(c.Agencia(), QStringLiteral("Agência (Agencia)"), t));
    // Account and digit are joined before the check, so a letter in either one stops the title:
    // "01234" and "5" become "12345".
    v.insert(QStringLiteral("conta_com_digito"),
             normalizado(c.Conta().trimmed() + c.ContaDigito.trimmed(), QStringLiteral("Conta e dígito (Conta, ContaDigito)"), t));
    v.insert(QStringLiteral("nosso_numero"), normalizado(t.NossoNumero(), QStringLiteral("Nosso número (NossoNumero)"), t));
    return v;
}

// The last character of the beneficiary code is printed as its digit: code "12345" appears after
// the agency as "1234-5".
QString Vortx::MontarCampoCodigoCedente(const Titulo &) const
{
    const Cedente &c = cedente();
    const QString codigo = c.CodigoCedente;
    return zeros(comoNumero(digitos(c.Agencia())), 4) + u'/' + codigo.left(codigo.size() - 1) + u'-' + codigo.right(1);
}

// The day comes from the component's clock, and n tells apart several files of one day: 3 is
// written "03". The padding does not cut, so 100 would lengthen the name by one character. Test
// mode changes only the extension.
QString Vortx::NomeDaRemessaDoDia(const QString &pasta, int n) const
{
    const Boleto &b = componente();
    const QString prefixo = b.PrefixArqRemessa.isEmpty() ? QStringLiteral("CVX") : b.PrefixArqRemessa;
    return pasta + u'/' + prefixo + b.relogio().today().toString(QStringLiteral("ddMMyy")) + zeros(cedente().Conta(), 9)
           + QString::number(n).rightJustified(2, u'0') + (b.Homologacao ? QStringLiteral(".TST") : QStringLiteral(".REM"));
}

void Vortx::GerarRegistroHeader400(int numeroRemessa, Remessa &r)
{
    Valores v = valoresDoHeader400(numeroRemessa, r);
    v.insert(QStringLiteral("nome_cedente"), semAcentos(cedente().Nome));
    r.adicionar(r.montar(QStringLiteral("header"), v, nullptr), QStringLiteral("header"));
}

void Vortx::GerarRegistroTransacao400(Titulo &t, Remessa &r)
{
    // Only ASCII letters stop the title; separators pass, so "123/1" is accepted.
    for (QChar ch : t.NumeroDocumento)
        if (ch.unicode() < 128 && ch.isLetter())
            throw Error(QStringLiteral("Para o banco Vórtx o campo Número documento pode conter apenas números"));
    // The interest type is checked even when the interest amount is zero, so every title must
    // carry the daily type.
    if (t.CodigoMoraJuros != CodigoJuros::cjValorDia)
        throw Error(QStringLiteral("Para o banco Vórtx os tipos aceitos para a propriedade \"CodigoMoraJuros\" são: [cjValorDia]."));
    if (t.ValorDesconto > Currency() && !t.DataDesconto.isValid())
        throw Error(QStringLiteral("Para o banco Vórtx informe a propriedade \"DataDesconto\" quando o \"ValorDesconto\" for maior que zero."));
    const Sacado &s = t.sacado;
    // Leaves just two kinds of payer, which the two-way choice of registration type below depends
    // on.
    if (s.pessoa != Pessoa::pFisica && s.pessoa != Pessoa::pJuridica)
        throw Error(QStringLiteral("Para o banco Vórtx os tipos aceitos para a propriedade \"Sacado.Pessoa\" são: [pFisica, pJuridica]."));

    const Cedente &c = cedente();
    const NossoNumeroRemessa nn = DefineNossoNumeroDigitoRemessa(t);
    // Only these two abbreviations are translated; any other kind is sent as typed.
    const QString especie = t.EspecieDoc == u"DM" ? QStringLiteral("01") : t.EspecieDoc == u"DS" ? QStringLiteral("12") : t.EspecieDoc;
    QStringList endereco;
    for (const QString &parte : {s.Logradouro, s.Numero, s.Complemento})
        endereco.append(parte.trimmed());
    Valores v = valoresDoTitulo(t);
    // Rates and amounts are rounded to whole hundredths: a 2% fine gives 200 and daily interest of
    // 0.33 gives 33. The discount date is blank without a discount amount, even if the title has
    // one. The city is cut and filled to ten characters so that the state always starts at the
    // eleventh: "Florianópolis" in SC gives "FlorianopoSC".
    v.insert({
        {QStringLiteral("cnpj_cedente"), digitos(c.CNPJCPF())},
        {QStringLiteral("carteira"), t.Carteira().trimmed()},
        {QStringLiteral("agencia"), normalizado(c.Agencia(), QStringLiteral("Agência (Agencia)"), t)},
        {QStringLiteral("agencia_digito"), c.AgenciaDigito},
        {QStringLiteral("conta"), normalizado(c.Conta(), QStringLiteral("Conta (Conta)"), t)},
        {QStringLiteral("seu_numero"), t.SeuNumero},
        {QStringLiteral("codigo_multa"), t.PercentualMulta > 0 ? QStringLiteral("2") : QStringLiteral("0")},
        {QStringLiteral("percentual_multa"), qint64(std::nearbyint(t.PercentualMulta * 100))},
        {QStringLiteral("nosso_numero"), nn.numero},
        {QStringLiteral("digito"), nn.digito},
        {QStringLiteral("codigo_emissao"), c.responEmissao == ResponEmissao::tbCliEmite ? QStringLiteral("2") : QStringLiteral("1")},
        {QStringLiteral("especie"), especie},
        {QStringLiteral("data_arquivo"), r.agora().date()},
        {QStringLiteral("instrucao1"), t.Instrucao1.trimmed()},
        {QStringLiteral("instrucao2"), t.Instrucao2.trimmed()},
        {QStringLiteral("valor_mora_juros"), qint64(std::nearbyint(t.ValorMoraJuros * 100))},
        {QStringLiteral("data_desconto"), t.ValorDesconto > Currency() ? t.DataDesconto : QDate()},
        {QStringLiteral("tipo_inscricao_sacado"), s.pessoa == Pessoa::pFisica ? QStringLiteral("01") : QStringLiteral("02")},
        {QStringLiteral("cnpj_sacado"), digitos(s.CNPJCPF)},
        {QStringLiteral("nome_sacado"), semAcentos(s.NomeSacado)},
        {QStringLiteral("endereco_sacado"), semAcentos(endereco.join(u' '))},
        {QStringLiteral("mensagem"), semAcentos(t.Mensagem.join(u' ')).left(12)},
        {QStringLiteral("cep_sacado"), cepDoRegistro(s.CEP, t)},
        {QStringLiteral("cidade_uf"), brancos(semAcentos(s.Cidade.trimmed().left(10)), 10) + s.UF.trimmed()},
        {QStringLiteral("sequencia"), r.proximaSequencia()},
    });
    r.adicionarDetalhe(r.montar(QStringLiteral("detalhe1"), v, &t), t);
}

} // namespace vx::boleto
