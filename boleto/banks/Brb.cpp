/*
 * Forms BRB's check key, the numbers printed from it and the bank's own 400 remittance. The own
 * number shown to the payer is cut out of the key, so CorpoDaChaveASBACE settles the barcode, the
 * printed slip and the remittance at once. GerarRegistroTransacao400 also has to fit interest,
 * fine, payment limit and protest into two instruction places, and the order of its steps decides
 * which of them stay.
 */
#include "boleto/banks/Brb.h"

#include "boleto/banks/Comuns.h"
#include "boleto/engine/Boleto.h"
#include "boleto/engine/Remessa.h"
#include "core/util/Error.h"

namespace vx::boleto {

using namespace Texto;

namespace {

// The modality fills one position of the key, so only its first character is used: "12" counts as
// "1". An empty one stops the title, as the key would otherwise come out one position short.
QString modalidadeOuErro(const Cedente &c)
{
    const QString m = c.Modalidade.trimmed();
    if (m.isEmpty())
        throw Error(QStringLiteral("Campo Modalidade não informado, impossivel continuar."));
    return m.left(1);
}

} // namespace

// The parts add up to 3 + 3 + 6 + 1 + 1 + 6 + 3 = 23 positions, and their order is the layout
// itself. MontarCampoNossoNumero relies on it, so a change of width here moves the printed number
// too.
QString Brb::CorpoDaChaveASBACE(const Titulo &t) const
{
    const Cedente &c = cedente();
    const QString modalidade = modalidadeOuErro(c);
    // The own number is stored zero-filled to twelve; the key holds six
    // digits, so a larger number is refused rather than cut.
    QString numero = t.NossoNumero();
    // "000000000123" becomes "123", which fits in six positions, and the last digit is kept even
    // when it is zero.
    while (numero.size() > 1 && numero.startsWith(u'0'))
        numero.remove(0, 1);
    return montarCorpoDaChave({{QStringLiteral("Constante"), QStringLiteral("000"), 3, false},
                               {QStringLiteral("Agência do beneficiário"), digitos(c.Agencia()), 3, true},
                               {QStringLiteral("Conta do beneficiário"), digitos(c.Conta()), 6, true},
                               {QStringLiteral("Dígito da conta do beneficiário"), c.ContaDigito, 1, false},
                               {QStringLiteral("Modalidade do beneficiário"), modalidade, 1, false},
                               {QStringLiteral("Nosso número"), numero, 6, true},
                               {QStringLiteral("Número do banco"), QString::number(Numero()), 3, true}},
                              t, Nome());
}

// Skips the constant, agency, account and account digit, 3 + 3 + 6 + 1 = 13 positions. What
// remains starts at the modality and own number.
QString Brb::MontarCampoNossoNumero(const Titulo &t) const
{
    return ChaveASBACE(t).mid(13);
}

// Agency "058", account "12345" and digit "6" give "000-058.012.345-6".
QString Brb::MontarCampoCodigoCedente(const Titulo &) const
{
    const Cedente &c = cedente();
    const QString conta = c.Conta().trimmed();
    bool ok = !conta.isEmpty();
    // isDigit also accepts digits of other scripts, so the comparison with 128 limits the account
    // to 0 to 9.
    for (QChar ch : conta)
        ok = ok && ch.isDigit() && ch.unicode() < 128;
    if (!ok || conta.size() > 6)
        throw Error(QStringLiteral("A conta do beneficiário (\"%1\") deve ter até seis dígitos para o código do "
                                   "beneficiário do BRB.")
                        .arg(c.Conta()));
    // Always grouped with a dot, as the bank prints it, whatever the locale.
    const QString seis = conta.rightJustified(6, u'0');
    return QStringLiteral("000-") + zeros(c.Agencia(), 3) + u'.' + seis.left(3) + u'.' + seis.mid(3) + u'-' + zeros(c.ContaDigito, 1);
}

// The count of records is the number of titles plus one and comes from the component, not from the
// lines written so far. The remittance number is not used.
void Brb::GerarRegistroHeader400(int, Remessa &r)
{
    const Cedente &c = cedente();
    const Valores v{
        {QStringLiteral("versao_arquivo"), perfil().LayoutVersaoArquivo},
        {QStringLiteral("agencia"), digitos(c.Agencia())},
        {QStringLiteral("conta"), digitos(c.Conta())},
        {QStringLiteral("digito_conta"), c.ContaDigito},
        {QStringLiteral("data_geracao"), r.agora().date().toString(QStringLiteral("yyyyMMdd"))},
        {QStringLiteral("hora_geracao"), r.agora().time().toString(QStringLiteral("HHmmss"))},
        {QStringLiteral("registros"), componente().quantidadeDeTitulos() + 1},
    };
    r.adicionar(r.montar(QStringLiteral("header"), v, nullptr), QStringLiteral("header"));
}

void Brb::GerarRegistroTransacao400(Titulo &t, Remessa &r)
{
    const Cedente &c = cedente();
    const Sacado &s = t.sacado;
    // A modality that is not a number counts as 1, and so takes the same path as modalities 1 and
    // 2. Other numbers send twelve zeros in place of the own number.
    bool numerica = false;
    int modalidade = c.Modalidade.trimmed().toInt(&numerica);
    if (!numerica)
        modalidade = 1;
    const QString nossoNumero = modalidade == 1 || modalidade == 2 ? MontarCampoNossoNumero(t) : QString(12, u'0');
    // A blank agreement becomes "0050". One that was typed is cut to four characters, and a
    // shorter one is refused instead of being padded.
    const QString convenio = c.Convenio.trimmed().isEmpty() ? QStringLiteral("0050") : c.Convenio.left(4);
    if (convenio.size() < 4)
        throw Error(QStringLiteral("O convênio do beneficiário (\"%1\") deve ter quatro caracteres para a remessa do BRB (%2).")
                        .arg(c.Convenio, t.identificacao()));
    const QString especie = t.EspecieDoc.toUpper();
    // The comparison is made in upper case, and kinds outside these four share code "39".
    const QString codigoEspecie = especie == u"DM"   ? QStringLiteral("21")
                                  : especie == u"NP" ? QStringLiteral("22")
                                  : especie == u"RC" ? QStringLiteral("25")
                                  : especie == u"DP" ? QStringLiteral("31")
                                                     : QStringLiteral("39");

    // The instruction codes go back into the title's copy.
    QString i1 = t.ValorMoraJuros > 0 ? QStringLiteral("01") : QStringLiteral("00");
    // Interest starts in the first place and the fine in the second, both with "00" days. "00" as
    // a code marks a place as free for the steps below.
    QString d1 = QStringLiteral("00");
    QString i2 = t.PercentualMulta > 0 ? QStringLiteral("03") : QStringLiteral("00");
    QString d2 = QStringLiteral("00");
    // The limit takes the first free place, with code "13" if it falls on the due date and "94"
    // otherwise. With both interest and fine present no place is free and the limit is not sent as
    // an instruction.
    if (t.DataLimitePagto.isValid()) {
        const QString dias = diasDoCampo(std::abs(t.Vencimento().daysTo(t.DataLimitePagto)), 2, QStringLiteral("dias do limite de pagamento"), t);
        const QString codigo = t.DataLimitePagto == t.Vencimento() ? QStringLiteral("13") : QStringLiteral("94");
        if (i1 == u"00") {
            i1 = codigo;
            d1 = dias;
        } else if (i2 == u"00") {
            i2 = codigo;
            d2 = dias;
        }
    }
    // Protest comes last because it always takes the first place and moves what was there to the
    // second. With interest "01" and fine "03" the result is "09" and "01": the fine's instruction
    // gives way, though its percentage is still written. With no interest or limit the fine stays
    // second.
    if (t.DataProtesto().isValid() && t.DataProtesto() > t.Vencimento()) {
        // Working days are sent as the title states them; other kinds are counted in calendar days
        // from the due date to the protest date.
        const qint64 n = t.TipoDiasProtesto() == TipoDiasIntrucao::diUteis ? t.DiasDeProtesto() : t.Vencimento().daysTo(t.DataProtesto());
        const QString dias = diasDoCampo(n, 2, QStringLiteral("dias de protesto"), t);
        if (i1.trimmed() != u"00") {
            i2 = i1;
            d2 = d1;
        }
        i1 = QStringLiteral("09");
        d1 = dias;
    }
    t.Instrucao1 = i1;
    t.Instrucao2 = i2;

    QString endereco = s.Logradouro + QStringLiteral(", ") + s.Numero + u' ' + s.Complemento;
    Valores v = valoresDoTitulo(t);
    // The codes for interest and discount follow the amounts, "50" and "53" when positive and "00"
    // otherwise. The discount date is dropped along with the discount.
    v.insert({
        {QStringLiteral("agencia"), c.Agencia()},
        {QStringLiteral("conta"), c.Conta()},
        {QStringLiteral("digito_conta"), c.ContaDigito},
        {QStringLiteral("cnpj_sacado"), digitos(s.CNPJCPF)},
        {QStringLiteral("nome_sacado"), s.NomeSacado},
        {QStringLiteral("endereco_sacado"), endereco},
        {QStringLiteral("cidade_sacado"), s.Cidade},
        {QStringLiteral("uf_sacado"), s.UF},
        {QStringLiteral("cep_sacado"), digitos(s.CEP)},
        {QStringLiteral("tipo_inscricao_sacado"), s.pessoa == Pessoa::pFisica ? QStringLiteral("1") : s.pessoa == Pessoa::pJuridica ? QStringLiteral("2") : QStringLiteral("9")},
        {QStringLiteral("seu_numero"), t.SeuNumero},
        {QStringLiteral("modalidade"), c.Modalidade.trimmed().left(1)},
        {QStringLiteral("especie"), codigoEspecie},
        {QStringLiteral("convenio"), convenio},
        {QStringLiteral("nosso_numero"), nossoNumero},
        {QStringLiteral("codigo_juros"), t.ValorMoraJuros > 0 ? QStringLiteral("50") : QStringLiteral("00")},
        {QStringLiteral("valor_mora"), t.ValorMoraJuros},
        {QStringLiteral("codigo_desconto"), t.ValorDesconto > Currency() ? QStringLiteral("53") : QStringLiteral("00")},
        {QStringLiteral("data_desconto"), t.ValorDesconto > Currency() ? t.DataDesconto : QDate()},
        {QStringLiteral("instrucao1"), i1},
        {QStringLiteral("dias1"), d1},
        {QStringLiteral("instrucao2"), i2},
        {QStringLiteral("dias2"), d2},
        {QStringLiteral("percentual_multa"), t.PercentualMulta},
        {QStringLiteral("nome_cedente"), c.Nome},
    });
    // Upper case with the accented letters too, as the bank reads its details.
    r.adicionarDetalhe(r.montar(QStringLiteral("detalhe1"), v, &t).toUpper(), t);
}

} // namespace vx::boleto
