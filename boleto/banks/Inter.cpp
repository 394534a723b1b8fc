/*
 * Makes Banco Inter's boleto fields and writes its CNAB 400 remittance. The wallet sets the own
 * number's length, and the check digit, free field, printed number and remittance build on that
 * length. The barcode is refused without a numeric, non-zero own number before the base class
 * assembles it. In the remittance, a title gives one detail and, when it has a payer e-mail or a
 * guarantor's document, a second record from the same values. The trailer counts the lines already
 * stored, so it has to come after the details.
 */
#include "boleto/banks/Inter.h"

#include "boleto/banks/Comuns.h"
#include "boleto/engine/Boleto.h"
#include "boleto/engine/Remessa.h"
#include "core/util/Error.h"

#include <cmath>

namespace vx::boleto {

using namespace Texto;

namespace {

// Parts joined by single blanks, folded, with runs of blanks collapsed.
QString juntar(const QStringList &partes)
{
    // simplified() also trims the ends, so an empty part leaves no gap: "Rua A", "" and "Casa 2"
    // give "Rua A Casa 2".
    return semAcentos(partes.join(u' ')).simplified();
}

} // namespace

QString Inter::GetLocalPagamento() const
{
    return QStringLiteral("Pagavel em qualquer banco até o vencimento.");
}

int Inter::CalcularTamMaximoNossoNumero(const QString &carteira, const QString &, const QString &) const
{
    // The eleventh position of wallet "112" holds the digit that the other wallets calculate apart
    // from their ten. The methods below ask here for the length, so they pad the number alike.
    return carteira == u"112" ? 11 : 10;
}

QString Inter::CalcularDigitoVerificador(const Titulo &t) const
{
    // The rule is set up here in full instead of being taken from RegraDoDigito. The number is
    // padded before it is joined, so "1234" and "0000001234" give the same digit.
    CalcDigito modulo;
    const int tamanho = CalcularTamMaximoNossoNumero(t.Carteira(), QString(), QString());
    modulo.Formula = FormulaDigito::frModulo10;
    modulo.MultiplicadorInicial = 1;
    modulo.MultiplicadorFinal = 2;
    modulo.MultiplicadorAtual = 2;
    modulo.Documento = cedente().Agencia() + t.Carteira() + zeros(t.NossoNumero(), tamanho);
    modulo.Calcular();
    return QString::number(modulo.DigitoFinal);
}

QString Inter::DefineCampoLivreCodigoBarras(const Titulo &t) const
{
    const int tamanho = CalcularTamMaximoNossoNumero(t.Carteira(), QString(), QString());
    // With a four-digit agency, wallet "112" gives 4 + 3 + 7 + 11 = 25 positions. Another
    // three-digit wallet gives 24, as its number has ten.
    return cedente().Agencia() + t.Carteira() + zeros(cedente().CodigoCedente, 7) + zeros(t.NossoNumero(), tamanho);
}

QString Inter::MontarCodigoBarras(const Titulo &t) const
{
    bool ok = false;
    // toLongLong returns 0 for text that is not a number, so the one condition stops empty,
    // non-numeric and all-zero own numbers.
    if (t.NossoNumero().toLongLong(&ok) == 0 || !ok)
        throw Error(QStringLiteral("Banco ") + Nome() + QStringLiteral(" Nosso Número não Informado"));
    // Only wallet "112" has a free field of 25 positions; the engine's check
    // refuses the others until the bank's layout for them is known.
    return BankRules::MontarCodigoBarras(t);
}

QString Inter::DigitoImpressoDoNossoNumero(const Titulo &t) const
{
    const int tamanho = CalcularTamMaximoNossoNumero(t.Carteira(), QString(), QString());
    // Index 10 is the eleventh digit of the padded number. For "00000012345" it is the 5, which
    // the printed field sets after the hyphen.
    return t.Carteira() == u"112" ? zeros(t.NossoNumero(), tamanho).mid(10, 1) : CalcularDigitoVerificador(t);
}

QString Inter::MontarCampoNossoNumero(const Titulo &t) const
{
    const int tamanho = CalcularTamMaximoNossoNumero(t.Carteira(), QString(), QString());
    const Cedente &c = cedente();
    // Cutting to ten keeps the eleventh digit of wallet "112" from being printed twice. Agency
    // 0001 with digit 9 and number 00000012345 print as "00019/112/0000001234-5".
    return c.Agencia() + c.AgenciaDigito + u'/' + t.Carteira() + u'/' + zeros(t.NossoNumero(), tamanho).left(10) + u'-'
           + DigitoImpressoDoNossoNumero(t);
}

QString Inter::MontarCampoCodigoCedente(const Titulo &) const
{
    const Cedente &c = cedente();
    return c.Agencia() + c.AgenciaDigito + u'/' + c.Conta();
}

QString Inter::CalcularNomeArquivoRemessa() const
{
    // The frame sets the file number to the remittance number for this bank.
    const Boleto &b = componente();
    // File number 12 gives "CI400_001_0000012.rem". A number of more than seven digits is not cut
    // and makes the name longer.
    return b.pastaDeRemessa() + QStringLiteral("/CI400_001_")
           + QString::number(b.NumeroArquivo).rightJustified(7, u'0') + QStringLiteral(".rem");
}

void Inter::GerarRegistroHeader240(int, Remessa &)
{
    // Throwing in the header ends a CNAB 240 remittance with an error instead of leaving a file in
    // a layout the bank does not take.
    throw Error(QStringLiteral("Não permitido para o layout deste banco."));
}

void Inter::GerarRegistroHeader400(int numeroRemessa, Remessa &r)
{
    const Valores v{
        {QStringLiteral("nome_cedente"), cedente().Nome},
        {QStringLiteral("banco"), Numero()},
        {QStringLiteral("data_arquivo"), r.agora().date()},
        {QStringLiteral("numero_remessa"), numeroRemessa},
    };
    r.adicionar(r.montar(QStringLiteral("header"), v, nullptr), QStringLiteral("header"));
}

void Inter::GerarRegistroTransacao400(Titulo &t, Remessa &r)
{
    const Cedente &c = cedente();
    const Sacado &s = t.sacado;
    const SacadoAvalista &a = s.Avalista;
    const bool mora = t.ValorMoraJuros > 0;
    // "0" means no interest, "1" an amount per day, and "2" stands for any other interest code,
    // whose value is then sent as a rate.
    const QString codigoMora = !mora ? QStringLiteral("0")
                               : t.CodigoMoraJuros == CodigoJuros::cjValorDia ? QStringLiteral("1")
                                                                              : QStringLiteral("2");
    // The same text serves amount and rate, since both are sent in hundredths: 0.33 gives "33" and
    // 1.00 gives "100". The code picks the field that receives it, and the other stays empty.
    const QString m = mora ? QString::number(qint64(std::nearbyint(t.ValorMoraJuros * 100))) : QString();
    const QDate dataMora = DefineDataMoraJuros(t);

    QString codigoDesconto = QStringLiteral("0");
    switch (t.tipoDesconto) {
    case TipoDesconto::tdValorFixoAteDataInformada: codigoDesconto = QStringLiteral("1"); break;
    case TipoDesconto::tdValorAntecipacaoDiaCorrido: codigoDesconto = QStringLiteral("2"); break;
    case TipoDesconto::tdValorAntecipacaoDiaUtil: codigoDesconto = QStringLiteral("3"); break;
    case TipoDesconto::tdPercentualAteDataInformada: codigoDesconto = QStringLiteral("4"); break;
    case TipoDesconto::tdPercentualSobreValorNominalDiaCorrido: codigoDesconto = QStringLiteral("5"); break;
    case TipoDesconto::tdPercentualSobreValorNominalDiaUtil: codigoDesconto = QStringLiteral("6"); break;
    default: break;
    }
    QString tipoSacado = QStringLiteral("99");
    if (s.pessoa == Pessoa::pFisica)
        tipoSacado = QStringLiteral("01");
    else if (s.pessoa == Pessoa::pJuridica)
        tipoSacado = QStringLiteral("02");
    // The record takes 0, 30 or 60 days after the due date. A limit 45 days later, or one before
    // the due date, is sent as 0.
    int diasLimite = 0;
    if (t.DataLimitePagto.isValid() && t.DataLimitePagto >= t.Vencimento()) {
        diasLimite = int(t.Vencimento().daysTo(t.DataLimitePagto));
        if (diasLimite != 30 && diasLimite != 60)
            diasLimite = 0;
    }
    QString mensagem = t.Mensagem.join(u' ');
    // The pair is replaced before the single characters, so a Windows line end becomes one blank
    // and not two. A line break left in the text would split the record in the file.
    mensagem.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    mensagem.replace(u'\n', u' ');
    mensagem.replace(u'\r', u' ');

    // Wallet "112" is numbered by the bank: the record carries zeros, and
    // the caller's title keeps its number (the writer works on a copy).
    const bool carteiraDoBanco = t.Carteira().trimmed() == u"112";
    // Outside wallet "112" the calculated digit is appended and the result padded to eleven:
    // number 1234 with digit 5 goes as "00000012345".
    const QString nossoNumero = carteiraDoBanco ? QString(11, u'0') : zeros(t.NossoNumero() + CalcularDigitoVerificador(t), 11).left(11);
    // PercentualMulta holds an amount when MultaValorFixo is set and a percentage otherwise. The
    // flag decides which of the two fields receives it; the other gets 0.0, and without a fine
    // both do.
    const bool multa = t.PercentualMulta > 0;
    Valores v = valoresDoTitulo(t);
    v.insert({
        {QStringLiteral("carteira"), t.Carteira().trimmed()},
        {QStringLiteral("conta"), c.Conta() + c.ContaDigito},
        {QStringLiteral("seu_numero"), t.SeuNumero},
        {QStringLiteral("codigo_multa"), !multa ? QStringLiteral("0") : t.MultaValorFixo ? QStringLiteral("1") : QStringLiteral("2")},
        {QStringLiteral("multa_valor"), multa && t.MultaValorFixo ? t.PercentualMulta : 0.0},
        {QStringLiteral("multa_percentual"), multa && !t.MultaValorFixo ? t.PercentualMulta : 0.0},
        {QStringLiteral("data_multa"), multa ? t.DataMulta : QDate()},
        {QStringLiteral("nosso_numero"), nossoNumero},
        {QStringLiteral("dias_limite"), diasLimite},
        {QStringLiteral("especie"), t.EspecieDoc == u"DM" ? QStringLiteral("01") : t.EspecieDoc},
        {QStringLiteral("codigo_mora"), codigoMora},
        {QStringLiteral("mora_valor"), codigoMora == u"1" ? m : QString()},
        {QStringLiteral("mora_taxa"), codigoMora == u"2" ? m : QString()},
        {QStringLiteral("data_mora"), mora && dataMora.isValid() ? dataMora.toString(QStringLiteral("ddMMyy")) : QString()},
        {QStringLiteral("codigo_desconto"), codigoDesconto},
        {QStringLiteral("data_desconto"),
         t.ValorDesconto > Currency() && t.DataDesconto.isValid() ? t.DataDesconto.toString(QStringLiteral("ddMMyy")) : QString()},
        {QStringLiteral("tipo_inscricao_sacado"), tipoSacado},
        {QStringLiteral("cnpj_sacado"), digitos(s.CNPJCPF)},
        {QStringLiteral("nome_sacado"), semAcentos(s.NomeSacado)},
        {QStringLiteral("endereco_sacado"), juntar({s.Logradouro, s.Numero, s.Complemento, s.Bairro, s.Cidade, s.UF})},
        {QStringLiteral("cep_sacado"), digitos(s.CEP)},
        {QStringLiteral("mensagem"), mensagem.left(70)},
        {QStringLiteral("email_sacado"), s.Email},
        {QStringLiteral("tipo_inscricao_avalista"), a.pessoa == Pessoa::pFisica ? QStringLiteral("01") : QStringLiteral("02")},
        {QStringLiteral("cnpj_avalista"), digitos(a.CNPJCPF)},
        {QStringLiteral("nome_avalista"), semAcentos(a.NomeAvalista)},
        {QStringLiteral("endereco_avalista"), juntar({a.Logradouro, a.Numero, a.Complemento})},
        {QStringLiteral("bairro_avalista"), a.Bairro},
        {QStringLiteral("cep_avalista"), digitos(a.CEP)},
        {QStringLiteral("cidade_avalista"), a.Cidade},
        {QStringLiteral("uf_avalista"), a.UF},
    });
    // The sequence is kept out of the list above because v is used again for the second record,
    // where only this entry is replaced.
    v.insert(QStringLiteral("sequencia"), r.proximaSequencia());
    r.adicionarDetalhe(r.montar(QStringLiteral("detalhe1"), v, &t), t);
    if (s.Email.isEmpty() && a.CNPJCPF.isEmpty())
        return;
    v.insert(QStringLiteral("sequencia"), r.proximaSequencia());
    // A title gets at most one extra record. When it has both an e-mail and a guarantor's
    // document, the guarantor's record is the one written.
    r.adicionarDetalhe(r.montar(a.CNPJCPF.isEmpty() ? QStringLiteral("email") : QStringLiteral("avalista"), v, &t), t);
}

void Inter::GerarRegistroTrailler400(Remessa &r)
{
    // The count leaves out the header and is taken before the trailer is stored: a header and
    // three detail lines give 3. E-mail and guarantor records are lines too, so they are counted.
    const Valores v{
        {QStringLiteral("registros"), r.linhas().size() - 1},
        {QStringLiteral("sequencia"), r.proximaSequencia()},
    };
    r.adicionar(r.montar(QStringLiteral("trailer"), v, nullptr), QStringLiteral("trailer"));
}

} // namespace vx::boleto
