/*
 * Forms BicBanco's extended own number and writes the two CNAB 400 records of each title. The
 * extended number is the common source for the barcode value, the base of the check digit and the
 * printed text, so the three stay in step. The remittance instead sends the plain own number with
 * a digit calculated separately. Both records of a title are filled from one table of values, in
 * which only the sequence number changes between them.
 */
#include "boleto/banks/BicBanco.h"

#include "boleto/banks/Comuns.h"
#include "boleto/engine/Boleto.h"
#include "boleto/engine/Remessa.h"
#include "core/util/Error.h"

namespace vx::boleto {

namespace {
// The caller chooses the code for any other kind of person: blanks for the beneficiary, "99" for
// the payer.
QString tipoDePessoa(Pessoa p, const QString &outra)
{
    switch (p) {
    case Pessoa::pFisica: return QStringLiteral("01");
    case Pessoa::pJuridica: return QStringLiteral("02");
    default: return outra;
    }
}
} // namespace

// Wallet "09", modality "123", code "456" and own number "000789" give "09" + "23" + "456" +
// "000789". Length and digits are checked together because a part of another size would shift
// everything after it.
QString BicBanco::nossoNumeroEstendido(const Titulo &t) const
{
    const Cedente &c = cedente();
    // Only builds the error; the callers throw it. The refused value is filled in last, so a
    // percent mark inside it cannot be taken for a placeholder by a later arg().
    auto recusar = [&](const QString &campo, const QString &valor, int tamanho) {
        return Error(QStringLiteral("O %1 não forma o nosso número do BicBanco: %2 deve ter %3 dígitos (veio \"%4\").")
                         .arg(t.identificacao(), campo)
                         .arg(tamanho)
                         .arg(valor));
    };
    if (t.Carteira().size() != 2 || Texto::digitos(t.Carteira()) != t.Carteira())
        throw recusar(QStringLiteral("a carteira (Carteira)"), t.Carteira(), 2);
    if (c.Modalidade.size() != 3 || Texto::digitos(c.Modalidade) != c.Modalidade)
        throw recusar(QStringLiteral("a modalidade do beneficiário (Modalidade)"), c.Modalidade, 3);
    if (c.CodigoCedente.size() != 3 || Texto::digitos(c.CodigoCedente) != c.CodigoCedente)
        throw recusar(QStringLiteral("o código do beneficiário (CodigoCedente)"), c.CodigoCedente, 3);
    return t.Carteira() + c.Modalidade.mid(1, 2) + c.CodigoCedente + t.NossoNumero();
}

QString BicBanco::MontarBaseDigitoNossoNumero(const Titulo &t) const
{
    return nossoNumeroEstendido(t);
}

void BicBanco::AcrescentarValoresDoCampoLivre(Valores &v, const Titulo &t) const
{
    v.insert(QStringLiteral("nosso_numero_estendido"), nossoNumeroEstendido(t));
}

QString BicBanco::MontarCampoNossoNumero(const Titulo &t) const
{
    // The extended number begins with the wallet, which is already printed before the slash, so
    // mid(2) drops it. The example above prints as "09/23456000789-" and the digit.
    return t.Carteira() + u'/' + nossoNumeroEstendido(t).mid(2) + u'-' + CalcularDigitoVerificador(t);
}

QString BicBanco::CalcularDigitoVerificadorArquivo(const Titulo &t) const
{
    CalcDigito modulo;
    modulo.CalculoPadrao();
    // All three characters of the modality enter this sum, whereas the extended number uses just
    // the last two, so the two digits of one title may differ.
    modulo.Documento = cedente().Modalidade + t.NossoNumero();
    modulo.Calcular();
    const int resto = modulo.ModuloFinal;
    // Remainders 0 and 1 need their own answers because 11 minus them has two characters and the
    // field has one. Remainder 4 gives "7".
    if (resto == 1)
        return QStringLiteral("0");
    return resto == 0 || resto == 10 ? QStringLiteral("1") : QString::number(11 - resto);
}

QString BicBanco::DefineEspecieDoc(const Titulo &t) const
{
    static const QHash<QString, QString> codigos{
        {QStringLiteral("DM"), QStringLiteral("01")}, {QStringLiteral("NP"), QStringLiteral("02")},
        {QStringLiteral("NS"), QStringLiteral("03")}, {QStringLiteral("CS"), QStringLiteral("04")},
        {QStringLiteral("ND"), QStringLiteral("11")}, {QStringLiteral("DS"), QStringLiteral("12")},
    };
    const QString especie = t.EspecieDoc.trimmed();
    // An unknown species falls back to its own text, which lets a title carry the bank's
    // two-character code directly, such as "01".
    const QString codigo = codigos.value(especie, especie);
    // Two positions: "DMI" or any longer species would shift the record.
    if (codigo.size() > 2)
        throw Error(QStringLiteral("O %1 não pode ir para a remessa do BicBanco: a espécie do documento (EspecieDoc) "
                                   "\"%2\" não tem código neste banco; use DM, NP, NS, CS, ND, DS ou um código de dois "
                                   "caracteres.")
                        .arg(t.identificacao(), t.EspecieDoc));
    return codigo;
}

void BicBanco::GerarRegistroTransacao400(Titulo &t, Remessa &r)
{
    const Cedente &c = cedente();
    const Sacado &s = t.sacado;
    // The bank's single position for the wallet takes 09 as "4" and has no code for others.
    if (t.Carteira() != u"09")
        throw Error(QStringLiteral("O %1 não pode ir para a remessa do BicBanco: a carteira (Carteira) \"%2\" não tem "
                                   "código neste banco, que recebe a carteira 09.")
                        .arg(t.identificacao(), t.Carteira()));
    // True for an empty number and for one made up of zeros: "000000" has six zeros in six
    // characters, "000120" only four.
    const bool semNumero = t.NossoNumero().isEmpty() || Texto::digitos(t.NossoNumero()).count(u'0') == t.NossoNumero().size();
    // The fixed "0" needs both conditions. When the client issues the boleto the digit is always
    // calculated, even over a number of zeros.
    const QString digito = c.responEmissao != ResponEmissao::tbCliEmite && semNumero ? QStringLiteral("0")
                                                                                    : CalcularDigitoVerificadorArquivo(t);
    const QString movimento = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
    QString instrucao;
    QVariant diasDeProtesto = QStringLiteral("  ");
    // The instruction block holds two codes of two positions. A protest date after the due date
    // comes first and beats movement 31, and it is the only case that fills the days; the others
    // leave them blank.
    if (t.DataProtesto().isValid() && t.DataProtesto() > t.Vencimento()) {
        instrucao = QStringLiteral("0700");
        diasDeProtesto = t.Vencimento().daysTo(t.DataProtesto());
    } else if (movimento == u"31") {
        instrucao = QStringLiteral("9999");
    } else {
        instrucao = Texto::zeros(t.Instrucao1.trimmed(), 2) + Texto::zeros(t.Instrucao2.trimmed(), 2);
    }
    // The number of digits tells the kind of guarantor: 14 is a CNPJ ("02"), none leaves the type
    // blank, and any other length is written as "01".
    const QString avalista = Texto::digitos(s.Avalista.CNPJCPF);
    Valores v = valoresDoTitulo(t);
    // A discount date before 2000 is passed on as an empty date, and so is an invalid one, which
    // compares as earlier than any valid date. The fine date is the day after the due date, with
    // or without a fine.
    v.insert({
        {QStringLiteral("tipo_inscricao"), tipoDePessoa(c.TipoInscricao, QStringLiteral("  "))},
        {QStringLiteral("cnpj"), Texto::digitos(c.CNPJCPF())},
        // The header's form of the code, so both records keep their positions.
        {QStringLiteral("codigo_transmissao"), c.CodigoTransmissao},
        {QStringLiteral("nosso_numero"), t.NossoNumero() + digito},
        {QStringLiteral("carteira"), QStringLiteral("4")},
        {QStringLiteral("seu_numero"), t.SeuNumero},
        {QStringLiteral("especie"), DefineEspecieDoc(t)},
        {QStringLiteral("instrucoes"), instrucao},
        {QStringLiteral("valor_mora_juros"), t.ValorMoraJuros},
        {QStringLiteral("data_desconto"), t.DataDesconto >= QDate(2000, 1, 1) ? t.DataDesconto : QDate()},
        {QStringLiteral("tipo_inscricao_sacado"), tipoDePessoa(s.pessoa, QStringLiteral("99"))},
        {QStringLiteral("cnpj_sacado"), Texto::digitos(s.CNPJCPF)},
        {QStringLiteral("nome_sacado"), s.NomeSacado},
        {QStringLiteral("endereco_sacado"), s.Logradouro + s.Numero},
        {QStringLiteral("bairro_sacado"), s.Bairro},
        {QStringLiteral("cep_sacado"), Texto::digitos(s.CEP)},
        {QStringLiteral("cidade_sacado"), s.Cidade},
        {QStringLiteral("uf_sacado"), s.UF},
        {QStringLiteral("codigo_multa"), t.PercentualMulta > 0 ? QStringLiteral("2") : QStringLiteral("3")},
        {QStringLiteral("data_multa"), t.Vencimento().addDays(1)},
        {QStringLiteral("percentual_multa"), t.PercentualMulta},
        {QStringLiteral("dias_protesto"), diasDeProtesto},
        {QStringLiteral("tipo_avalista"), avalista.isEmpty() ? QStringLiteral("  ")
                                          : avalista.size() == 14 ? QStringLiteral("02") : QStringLiteral("01")},
        {QStringLiteral("cnpj_avalista"), avalista},
    });
    v.insert(QStringLiteral("sequencia"), r.proximaSequencia());
    r.adicionarDetalhe(r.montar(QStringLiteral("detalhe1"), v, &t), t);
    // Replaces the first record's number in the same table. Without this second call both records
    // would carry the same sequence number.
    v.insert(QStringLiteral("sequencia"), r.proximaSequencia());
    r.adicionarDetalhe(r.montar(QStringLiteral("detalhe2"), v, &t), t);
}

} // namespace vx::boleto
