/*
 * Builds Banestes' two check digits, the body of its barcode key and its CNAB 240 and CNAB 400
 * records. A CNAB 240 file depends on the order of calls: the header method clears three running
 * totals, each title adds itself to one of them after its segments are written, and the trailer
 * method reports the sums. The totals live in the object, so the titles of two files must not be
 * interleaved on one instance. The CNAB 400 methods do not touch them.
 */
#include "boleto/banks/Banestes.h"

#include "boleto/banks/Comuns.h"
#include "boleto/engine/Boleto.h"
#include "boleto/engine/Remessa.h"
#include "core/util/Error.h"

namespace vx::boleto {

using namespace Texto;

// The digits are chained: the second is computed over the number with the first already appended,
// so they cannot be swapped or computed apart. If the first run over "12345678" gave 4, the second
// would read "123456784". The title's number is used whole here, although the key and the CNAB 400
// detail take its first eight characters.
QString Banestes::CalcularDigitoVerificador(const Titulo &t) const
{
    const QString numero = t.NossoNumero();
    const int d1 = digitoModulo11Ate(numero, 13);
    const int d2 = digitoModulo11Ate(numero + QString::number(d1), 13);
    return QString::number(d1) + QString::number(d2);
}

// The widths add up to 23: 8 for the own number, 11 for the account, 1 for the modality and 3 for
// the bank. The own number goes in without its two check digits, unlike in the remittance records.
QString Banestes::CorpoDaChaveASBACE(const Titulo &t) const
{
    const Cedente &c = cedente();
    // A blank modality falls back to "4", so the one-position field is not left empty.
    const QString modalidade = c.Modalidade.trimmed().isEmpty() ? QStringLiteral("4") : c.Modalidade.trimmed();
    return montarCorpoDaChave({{QStringLiteral("Nosso número"), t.NossoNumero().left(8), 8, true},
                               {QStringLiteral("Conta do beneficiário"), c.Conta().trimmed().left(11), 11, false},
                               {QStringLiteral("Modalidade do beneficiário"), modalidade, 1, false},
                               {QStringLiteral("Número do banco"), QString::number(Numero()), 3, true}},
                              t, Nome());
}

void Banestes::GerarRegistroHeader240(int numeroRemessa, Remessa &r)
{
    // A new file starts from zero. Without this, a second file made with the same object would
    // report the titles of the first one as well.
    m_simples = m_caucionada = m_desconto = Totais();
    const Cedente &c = cedente();
    Valores v = valoresDoHeader240(numeroRemessa, r);
    v.insert({
        {QStringLiteral("conta"), digitos(c.Conta())},
    });
    r.adicionarHeaders240(v);
}

void Banestes::GerarRegistroTransacao240(Titulo &t, Remessa &r)
{
    const Cedente &c = cedente();
    const Sacado &s = t.sacado;
    const QString carteira = t.Carteira().trimmed();
    // Set by toInt, which returns 0 for text that is not a number. The flag keeps such text apart
    // from a real number, both here and in the choice of totals at the end.
    bool numerica = false;
    const int numeroCarteira = carteira.toInt(&numerica);
    // The first character is the fallback and would be wrong for two-digit forms, hence the cases
    // below: "01" would give "0" and "13" would give "1", but they become "1" and "3". A carteira
    // such as "4" passes through unchanged.
    QString codigoCarteira = carteira.left(1);
    if (numerica && (numeroCarteira == 1 || numeroCarteira == 11))
        codigoCarteira = QStringLiteral("1");
    else if (numerica && numeroCarteira == 13)
        codigoCarteira = QStringLiteral("3");
    // "4" stands unless the beneficiary's setting names either the client or the bank as the
    // issuer.
    QString emissao = QStringLiteral("4");
    if (c.responEmissao == ResponEmissao::tbCliEmite)
        emissao = QStringLiteral("2");
    else if (c.responEmissao == ResponEmissao::tbBancoEmite)
        emissao = QStringLiteral("1");
    // Code "3" also blanks the mora date below, whatever date the title holds; other codes pass
    // the title's date on.
    const QString codigoMora = DefineCodigoMoraJuros(t).left(1);
    // Either kind leaves the discount date empty, while the discount code itself is still written.
    // The second discount is tested separately, so one can be dated and the other not.
    const bool semDesconto = t.tipoDesconto == TipoDesconto::tdNaoConcederDesconto
                             || t.tipoDesconto == TipoDesconto::tdCancelamentoDesconto;
    const bool semDesconto2 = t.TipoDesconto2 == TipoDesconto::tdNaoConcederDesconto
                              || t.TipoDesconto2 == TipoDesconto::tdCancelamentoDesconto;
    // Values without a case, including any added to the enumeration later, go out as "0". The
    // number of protest days is written regardless of the code chosen here.
    QString protesto = QStringLiteral("0");
    switch (t.codigoNegativacao) {
    case CodigoNegativacao::cnProtestarCorrido: protesto = QStringLiteral("1"); break;
    case CodigoNegativacao::cnProtestarUteis: protesto = QStringLiteral("2"); break;
    case CodigoNegativacao::cnNaoProtestar: protesto = QStringLiteral("3"); break;
    case CodigoNegativacao::cnCancelamento: protesto = QStringLiteral("9"); break;
    default: break;
    }
    // Strictly after the due date: 30 days later gives code "1" with 30 days, while the due date
    // itself, an earlier date or no date gives code "2" with 0 days.
    const bool baixa = t.DataBaixa.isValid() && t.DataBaixa > t.Vencimento();
    const SacadoAvalista &a = s.Avalista;
    Valores v = valoresDoTitulo(t);
    // The guarantor's type comes from its person kind alone, so "0" means neither a person nor a
    // company, and the name is not consulted. Any penalty code other than a fixed value is sent as
    // "2".
    v.insert({
        {QStringLiteral("conta"), digitos(c.Conta())},
        {QStringLiteral("nosso_numero"), t.NossoNumero() + CalcularDigitoVerificador(t)},
        {QStringLiteral("carteira"), codigoCarteira},
        {QStringLiteral("emissao"), emissao},
        {QStringLiteral("distribuicao"), t.carteiraEnvio == CarteiraEnvio::tceCedente ? QStringLiteral("2") : QStringLiteral("1")},
        {QStringLiteral("especie"), especieFebraban(t.EspecieDoc, 24)},
        {QStringLiteral("aceite"), t.Aceite == AceiteTitulo::atSim ? QStringLiteral("A") : QStringLiteral("N")},
        {QStringLiteral("codigo_mora"), codigoMora},
        {QStringLiteral("data_mora"), codigoMora == u"3" ? QDate() : t.DataMoraJuros},
        {QStringLiteral("valor_mora"), t.ValorMoraJuros},
        {QStringLiteral("codigo_desconto"), TipoDescontoToString(t.tipoDesconto)},
        {QStringLiteral("data_desconto"), semDesconto ? QDate() : t.DataDesconto},
        {QStringLiteral("seu_numero"), t.SeuNumero},
        {QStringLiteral("codigo_protesto"), protesto},
        {QStringLiteral("dias_protesto"), t.DiasDeProtesto()},
        {QStringLiteral("codigo_baixa"), baixa ? QStringLiteral("1") : QStringLiteral("2")},
        {QStringLiteral("dias_baixa"), baixa ? int(t.Vencimento().daysTo(t.DataBaixa)) : 0},
        {QStringLiteral("tipo_inscricao_sacado"), s.pessoa == Pessoa::pJuridica ? QStringLiteral("2") : QStringLiteral("1")},
        {QStringLiteral("tipo_inscricao_avalista"), a.pessoa == Pessoa::pFisica ? QStringLiteral("1")
                                                     : a.pessoa == Pessoa::pJuridica ? QStringLiteral("2")
                                                                                     : QStringLiteral("0")},
        {QStringLiteral("cnpj_avalista"), digitos(a.CNPJCPF)},
        {QStringLiteral("nome_avalista"), a.NomeAvalista},
        {QStringLiteral("codigo_desconto2"), TipoDescontoToString(t.TipoDesconto2)},
        {QStringLiteral("data_desconto2"), semDesconto2 ? QDate() : t.DataDesconto2},
        {QStringLiteral("valor_desconto2"), QVariant::fromValue(t.ValorDesconto2)},
        {QStringLiteral("codigo_multa"), t.codigoMulta == CodigoMulta::cmValorFixo ? QStringLiteral("1") : QStringLiteral("2")},
        {QStringLiteral("data_multa"), t.DataMulta},
        {QStringLiteral("percentual_multa"), t.PercentualMulta},
    });
    inserirSacado(v, s, s.Logradouro, cepDoRegistro(s.CEP, t));
    // Fills mensagem1 to mensagem5 from list positions 0 to 4. value() returns empty text past the
    // end of the list, so a title with two messages still supplies all five keys.
    for (int i = 0; i < 5; ++i)
        v.insert(QStringLiteral("mensagem%1").arg(i + 1), t.Mensagem.value(i));
    r.adicionarSegmentos({QStringLiteral("p"), QStringLiteral("q"), QStringLiteral("r"), QStringLiteral("s")}, v, t);

    // Counted once its segments are written, so a refused title counts nowhere.
    Totais &kind = carteira == u"01"                                      ? m_desconto
                   : carteira == u"13" || (numerica && numeroCarteira == 3) ? m_caucionada
                                                                            : m_simples;
    // The reference points at a member total, so these two lines change what the trailer will
    // report. The test for "01" compares text: "01" counts under discount, whereas "1" and "11"
    // count under simple, although all three send carteira code "1" in the segments. "13" and any
    // spelling of the number 3 count as pledged.
    ++kind.quantidade;
    kind.valor += t.ValorDocumento();
}

// Must run after the last title, since it reads the totals and the record count as they stand. The
// batch count adds 2 for the batch's own header and trailer, and the file count adds 2 more for
// those of the file: 12 detail records give 14 and 16.
void Banestes::GerarRegistroTrailler240(Remessa &r)
{
    const Valores v{
        {QStringLiteral("banco"), Numero()},
        {QStringLiteral("registros_lote"), r.registrosDeDetalhe() + 2},
        {QStringLiteral("quantidade_simples"), m_simples.quantidade},
        {QStringLiteral("total_simples"), QVariant::fromValue(m_simples.valor)},
        {QStringLiteral("quantidade_caucionada"), m_caucionada.quantidade},
        {QStringLiteral("total_caucionada"), QVariant::fromValue(m_caucionada.valor)},
        {QStringLiteral("quantidade_desconto"), m_desconto.quantidade},
        {QStringLiteral("total_desconto"), QVariant::fromValue(m_desconto.valor)},
        {QStringLiteral("registros_arquivo"), r.registrosDeDetalhe() + 4},
    };
    // The batch closes before the file does, so this order is fixed. Both records draw on the same
    // values, gathered before either was added, so the trailers do not disturb the count.
    r.adicionar(r.montar(QStringLiteral("trailer_lote"), v, nullptr), QStringLiteral("trailer de lote"));
    r.adicionar(r.montar(QStringLiteral("trailer_arquivo"), v, nullptr), QStringLiteral("trailer de arquivo"));
}

// The account loses its first character and gains its check digit: "01234567" with digit "8"
// becomes "12345678". The detail record builds it with the same expression, and the two must
// change together or header and details would name different accounts.
void Banestes::GerarRegistroHeader400(int, Remessa &r)
{
    const Cedente &c = cedente();
    const Valores v{
        {QStringLiteral("conta"), digitos(c.Conta().trimmed().mid(1) + c.ContaDigito.trimmed())},
        {QStringLiteral("nome_cedente"), c.Nome},
        {QStringLiteral("banco"), Numero()},
        {QStringLiteral("data_geracao"), r.agora().date()},
    };
    r.adicionar(r.montar(QStringLiteral("header"), v, nullptr), QStringLiteral("header"));
}

void Banestes::GerarRegistroTransacao400(Titulo &t, Remessa &r)
{
    const Cedente &c = cedente();
    const Sacado &s = t.sacado;
    const SacadoAvalista &a = s.Avalista;
    const QString tipoSacado = s.pessoa == Pessoa::pFisica ? QStringLiteral("01") : s.pessoa == Pessoa::pJuridica ? QStringLiteral("02") : QStringLiteral("99");
    Valores v = valoresDoTitulo(t);
    // The own number is its first eight characters plus the two check digits, ten in all for a
    // number of at least eight. The penalty percentage is passed as a number, without scaling it
    // here. Interest code "0" is kept for a value per day and everything else sends "1". A
    // discount date that is invalid or before 2000 is left empty.
    v.insert({
        {QStringLiteral("tipo_inscricao"), c.TipoInscricao == Pessoa::pFisica ? QStringLiteral("01") : QStringLiteral("02")},
        {QStringLiteral("cnpj"), digitos(c.CNPJCPF())},
        {QStringLiteral("conta"), digitos(c.Conta().trimmed().mid(1) + c.ContaDigito.trimmed())},
        {QStringLiteral("seu_numero"), t.SeuNumero},
        {QStringLiteral("nosso_numero"), t.NossoNumero().left(8) + CalcularDigitoVerificador(t)},
        {QStringLiteral("multa"), t.PercentualMulta > 0 ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("percentual_multa"), t.PercentualMulta},
        {QStringLiteral("tipo_inscricao_avalista"), tipoDoAvalista400(t)},
        {QStringLiteral("cnpj_avalista"), digitos(a.CNPJCPF)},
        {QStringLiteral("carteira"), comoNumero(t.Carteira().trimmed()).left(1)},
        {QStringLiteral("emissao_agencia"), codigoDeEmissao(t, QStringLiteral("00501"), QStringLiteral("00000"),
                                                            QStringLiteral("00000"), QStringLiteral("00501"))},
        {QStringLiteral("emissao_especie"), codigoDeEmissao(t, QStringLiteral("01"), QStringLiteral("21"),
                                                            QStringLiteral("21"), QStringLiteral("01"))},
        {QStringLiteral("aceite"), t.Aceite == AceiteTitulo::atSim ? QStringLiteral("A") : QStringLiteral("N")},
        {QStringLiteral("instrucoes"), instrucoesOuProtestoP6(t)},
        {QStringLiteral("codigo_juros"), t.CodigoMoraJuros == CodigoJuros::cjValorDia ? QStringLiteral("0") : QStringLiteral("1")},
        {QStringLiteral("valor_mora"), t.ValorMoraJuros},
        {QStringLiteral("data_desconto"), t.DataDesconto.isValid() && t.DataDesconto >= QDate(2000, 1, 1) ? t.DataDesconto : QDate()},
        {QStringLiteral("tipo_inscricao_sacado"), tipoSacado},
        {QStringLiteral("mensagem1"), t.Mensagem.value(0)},
        {QStringLiteral("sequencia"), r.proximaSequencia()},
    });
    // The payer's values have to be in the set before the record is assembled from it on the next
    // line.
    inserirSacado(v, s, s.Logradouro + s.Numero, cepDoRegistro(s.CEP, t));
    r.adicionarDetalhe(r.montar(QStringLiteral("detalhe1"), v, &t), t);
}

} // namespace vx::boleto
