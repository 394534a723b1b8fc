/*
 * Builds the remittance records of one bank in CNAB 400 and CNAB 240, together with the own-number
 * check digit, the barcode free field and the printed own number. Each writer fills a map of named
 * values and hands it to a layout picked by record name. In CNAB 400 one title can become several
 * records, each drawing its own sequence number as its values are gathered. In CNAB 240 the header
 * clears the per-characteristic counters, each title adds to them once its segments are in, and
 * the trailer prints them, so the calls must run in that order.
 */
#include "boleto/banks/AbcBrasil.h"

#include "boleto/banks/Comuns.h"
#include "boleto/engine/Boleto.h"
#include "boleto/engine/Remessa.h"
#include "core/util/Error.h"

#include <cmath>

namespace vx::boleto {

using namespace Texto;

namespace {

QString endereco(const QString &logradouro, const QString &numero, const QString &complemento)
{
    // The outer trim drops the joining space when the street is blank, or when number and
    // complement both are, so an address with nothing filled in comes out empty.
    return (logradouro.trimmed() + u' ' + numero.trimmed() + complemento.trimmed()).trimmed();
}

// A code missing from the map comes back unchanged, so a title may carry the bank's own code
// directly: "DM" becomes "01", "31" stays "31". An unknown "XYZ" also passes through here, and the
// CNAB 400 writer then refuses it by its length.
QString especieAbc(const QString &especie)
{
    static const QMap<QString, QString> codigos{
        {QStringLiteral("DM"), QStringLiteral("01")}, {QStringLiteral("NP"), QStringLiteral("02")},
        {QStringLiteral("CHQ"), QStringLiteral("03")}, {QStringLiteral("LC"), QStringLiteral("04")},
        {QStringLiteral("RC"), QStringLiteral("05")}, {QStringLiteral("AS"), QStringLiteral("08")},
        {QStringLiteral("DS"), QStringLiteral("12")}, {QStringLiteral("CC"), QStringLiteral("31")},
        {QStringLiteral("OUT"), QStringLiteral("99")},
    };
    return codigos.value(especie, especie);
}

// Invoice `n` (from 1) of the title into the values, or an empty slot.
void notaFiscal(Valores &v, const Titulo &t, qsizetype i, int n, const QString &chaveVazia)
{
    // The slot number is part of the key, so n = 2 fills "nfe2_numero", "nfe2_valor" and so on,
    // and several slots can share one map.
    const QString p = QStringLiteral("nfe%1_").arg(n);
    const bool tem = i < t.ListaDadosNFe.size();
    // Past the end of the list a default invoice stands in, so all four keys exist in the map
    // whether or not the slot is used.
    const DadosNFe nf = tem ? t.ListaDadosNFe.at(i) : DadosNFe{};
    v.insert(p + QStringLiteral("numero"), nf.NumNFe);
    v.insert(p + QStringLiteral("valor"), QVariant::fromValue(nf.ValorNFe));
    v.insert(p + QStringLiteral("emissao"), nf.EmissaoNFe);
    // Only the access key has a filler chosen by the caller, because the two CNAB formats fill an
    // unused key differently.
    v.insert(p + QStringLiteral("chave"), tem ? nf.ChaveNFe : chaveVazia);
}

} // namespace

// The profile is moved into the base, so the body changes it through perfilAjustavel() and must
// not read the parameter again.
AbcBrasil::AbcBrasil(const Boleto &boleto, PerfilDoBanco perfil) : BankRules(boleto, std::move(perfil))
{
    // The invoice records go as given; the other CNAB 400 records are
    // upper-cased by their writers.
    perfilAjustavel().registrosEmMaiusculas = false;
}

// The digit covers agency, wallet and own number as one string, and both the free field and the
// remittance records take it from here, so a change reaches all of them.
QString AbcBrasil::CalcularDigitoVerificador(const Titulo &t) const
{
    CalcDigito m;
    m.Formula = FormulaDigito::frModulo10;
    m.MultiplicadorInicial = 2;
    m.MultiplicadorFinal = 1;
    // The padding fixes the place of each digit. The weights alternate between 2 and 1 by
    // position, so an own number left at its typed length would put digits under other weights and
    // could give another result.
    m.Documento = cedente().Agencia() + t.Carteira() + t.NossoNumero().rightJustified(perfil().TamanhoMaximoNossoNum, u'0');
    // The formula, weights and document are the input of this call; DigitoFinal holds the result
    // only after it.
    m.Calcular();
    return QString::number(m.DigitoFinal);
}

QString AbcBrasil::DefineCampoLivreCodigoBarras(const Titulo &t) const
{
    const Cedente &c = cedente();
    // The own number goes in as the title gives it, while the digit beside it was computed from
    // the zero-padded form.
    const Valores v{
        {QStringLiteral("agencia"), c.Agencia()},
        {QStringLiteral("carteira"), t.Carteira().trimmed()},
        {QStringLiteral("operacao"), c.Operacao.trimmed()},
        {QStringLiteral("nosso_numero"), t.NossoNumero()},
        {QStringLiteral("digito"), CalcularDigitoVerificador(t)},
    };
    return Layouts::doBanco(perfil().registros, QStringLiteral("barras"), QStringLiteral("campolivre"))
        .escrever(v, QStringLiteral("do ") + t.identificacao());
}

// Agency "0001" with digit "9", wallet "110" and own number "123" print as "00019/110/0000000123-"
// followed by the check digit. The width of 10 is fixed here and does not follow the profile's
// TamanhoMaximoNossoNum, which the check digit uses.
QString AbcBrasil::MontarCampoNossoNumero(const Titulo &t) const
{
    const Cedente &c = cedente();
    return c.Agencia() + c.AgenciaDigito + u'/' + t.Carteira() + u'/' + t.NossoNumero().rightJustified(10, u'0') + u'-'
           + CalcularDigitoVerificador(t);
}

// The remittance number is left unnamed because none of the values of this header use it.
void AbcBrasil::GerarRegistroHeader400(int, Remessa &r)
{
    const Cedente &c = cedente();
    const Valores v{
        {QStringLiteral("codigo_transmissao"), c.CodigoTransmissao},
        {QStringLiteral("nome_cedente"), c.Nome},
        {QStringLiteral("banco"), Numero()},
        {QStringLiteral("nome_banco"), Nome()},
        {QStringLiteral("data_arquivo"), r.agora().date()},
    };
    // Upper-casing is done on the finished line, since the constructor turned the profile's own
    // upper-casing off.
    r.adicionar(maiusculasAscii(r.montar(QStringLiteral("header"), v, nullptr)), QStringLiteral("header"));
}

void AbcBrasil::GerarRegistroTransacao400(Titulo &t, Remessa &r)
{
    const Cedente &c = cedente();
    const Sacado &s = t.sacado;
    const SacadoAvalista &a = s.Avalista;
    // The tax number alone decides whether there is a final beneficiary; a name without it brings
    // no extra record.
    const bool avalista = !a.CNPJCPF.isEmpty();
    const QString tipoAvalista = a.pessoa == Pessoa::pFisica ? QStringLiteral("03") : QStringLiteral("04");

    // A fixed fine is an amount: written in cents as it is, never as a
    // percentage of the title.
    const QString codigoMulta = t.MultaValorFixo ? QStringLiteral("1") : t.PercentualMulta > 0 ? QStringLiteral("2") : QStringLiteral("0");
    // Rounding comes before the cast because the cast cuts decimals off: 1.15 * 100 is slightly
    // under 115 in a double and would become 114. A fixed fine of 12.50 gives 1250, and a fine of
    // 2 percent gives 20000, that is, four implied decimals.
    const qint64 valorMulta = codigoMulta == u"1"   ? qint64(std::nearbyint(t.PercentualMulta * 100))
                              : codigoMulta == u"2" ? qint64(std::nearbyint(t.PercentualMulta * 10000))
                                                    : 0;
    // A wallet that is not a number reads as 0 and so falls to code "0", like any wallet outside
    // the two pairs below.
    const int carteira = t.Carteira().trimmed().toInt();
    const QString codigoCarteira = carteira == 4 || carteira == 110   ? QStringLiteral("4")
                                   : carteira == 6 || carteira == 121 ? QStringLiteral("6")
                                                                      : QStringLiteral("0");
    const QString especie = especieAbc(t.EspecieDoc);
    // This runs before the first proximaSequencia(), so a title refused here uses up no sequence
    // number.
    if (especie.size() != 2)
        throw Error(QStringLiteral("O %1 não pode ser gerado: a espécie do documento (EspecieDoc) \"%2\" não tem código de "
                                   "dois caracteres no CNAB 400 do ABC Brasil.")
                        .arg(t.identificacao(), t.EspecieDoc));
    qint64 diasProtesto = t.DiasDeProtesto();
    // Days given on the title win; the date is consulted only when they are zero. Due on the 10th
    // with protest on the 15th gives 5.
    if (diasProtesto == 0 && t.DataProtesto().isValid())
        diasProtesto = qAbs(t.Vencimento().daysTo(t.DataProtesto()));
    const QString dias = diasDoCampo(diasProtesto, 2, QStringLiteral("dias de protesto (DiasDeProtesto)"), t);
    Valores v = valoresDoTitulo(t);
    // When there is a final beneficiary, its type and tax number take the place of the issuer's in
    // the detail itself: "03" or "04" instead of "01" or "02". The values here are laid over the
    // common ones from valoresDoTitulo, so they must be inserted after them.
    v.insert({
        {QStringLiteral("tipo_inscricao"), avalista ? tipoAvalista
                                           : c.TipoInscricao == Pessoa::pFisica ? QStringLiteral("01")
                                                                                : QStringLiteral("02")},
        {QStringLiteral("inscricao"), digitos(avalista ? a.CNPJCPF : c.CNPJCPF())},
        {QStringLiteral("codigo_transmissao"), c.CodigoTransmissao},
        {QStringLiteral("seu_numero"), t.SeuNumero},
        {QStringLiteral("nosso_numero"), t.NossoNumero()},
        {QStringLiteral("digito"), CalcularDigitoVerificador(t)},
        {QStringLiteral("codigo_multa"), codigoMulta},
        {QStringLiteral("valor_multa"), QString::number(valorMulta)},
        {QStringLiteral("indicador_multa"), valorMulta > 0 ? QStringLiteral("01") : QStringLiteral("00")},
        {QStringLiteral("codigo_carteira"), codigoCarteira},
        {QStringLiteral("especie"), especie},
        {QStringLiteral("aceite"), t.Aceite == AceiteTitulo::atSim ? QStringLiteral("A") : QStringLiteral("N")},
        {QStringLiteral("instrucao1"), diasProtesto > 0 ? QStringLiteral("00") : QStringLiteral("10")},
        {QStringLiteral("valor_mora"), QVariant::fromValue(Currency::fromDouble(t.ValorMoraJuros))},
        {QStringLiteral("data_desconto"), t.DataDesconto},
        {QStringLiteral("nome_avalista"), a.NomeAvalista},
        {QStringLiteral("dias_protesto"), dias},
        {QStringLiteral("sequencia"), r.proximaSequencia()},
    });
    inserirSacadoSemAcentos(v, s, t);
    r.adicionarDetalhe(maiusculasAscii(r.montar(QStringLiteral("detalhe1"), v, &t)), t);

    if (avalista) {
        // The sequence number is drawn inside the condition, so a title without a final
        // beneficiary leaves no gap in the numbering.
        const Valores f{
            {QStringLiteral("tipo_inscricao_avalista"), tipoAvalista},
            {QStringLiteral("cnpj_avalista"), digitos(a.CNPJCPF)},
            {QStringLiteral("endereco_avalista"), semAcentos(a.Logradouro) + u' ' + a.Numero + u' ' + a.Complemento},
            {QStringLiteral("bairro_avalista"), semAcentos(a.Bairro)},
            {QStringLiteral("cep_avalista"), digitos(a.CEP)},
            {QStringLiteral("cidade_avalista"), semAcentos(a.Cidade)},
            {QStringLiteral("uf_avalista"), semAcentos(a.UF)},
            {QStringLiteral("sequencia"), r.proximaSequencia()},
        };
        r.adicionarDetalhe(maiusculasAscii(r.montar(QStringLiteral("avalista"), f, &t)), t);
    }

    // Informativo takes precedence over Mensagem. Joining and trimming makes a list of blank lines
    // count as empty, so it neither hides the other list nor produces a blank record.
    const QStringList &linhas = !t.Informativo.join(QString()).trimmed().isEmpty() ? t.Informativo : t.Mensagem;
    if (!linhas.join(QString()).trimmed().isEmpty()) {
        Valores m{{QStringLiteral("sequencia"), r.proximaSequencia()}};
        for (int i = 1; i <= 5; ++i)
            m.insert(QStringLiteral("mensagem%1").arg(i), semAcentos(linhas.value(i - 1)));
        // The record has five message slots: value() gives an empty string past the end of a
        // shorter list, and lines after the fifth are not written.
        r.adicionarDetalhe(maiusculasAscii(r.montar(QStringLiteral("mensagem"), m, &t)), t);
    }

    // Invoices three to a record, written as given.
    for (qsizetype i = 0; i < t.ListaDadosNFe.size(); i += 3) {
        // Four invoices make two records, the second holding the fourth invoice and two empty
        // slots. Each record draws its own sequence number.
        Valores n{{QStringLiteral("sequencia"), r.proximaSequencia()}};
        for (int k = 0; k < 3; ++k)
            notaFiscal(n, t, i + k, k + 1, QString());
        r.adicionarDetalhe(r.montar(QStringLiteral("nfe"), n, &t), t);
    }
}

void AbcBrasil::GerarRegistroHeader240(int numeroRemessa, Remessa &r)
{
    // Clearing here lets the same object write a second file without carrying over the counts and
    // sums of the first.
    m_quantidade = {};
    m_total = {};
    const Cedente &c = cedente();
    Valores v = valoresDoHeader240(numeroRemessa, r);
    // Any person type other than pJuridica is written as "1". The name is padded or cut to exactly
    // 30 characters before accents are removed and letters raised.
    v.insert({
        {QStringLiteral("tipo_inscricao"), c.TipoInscricao == Pessoa::pJuridica ? QStringLiteral("2") : QStringLiteral("1")},
        {QStringLiteral("convenio"), c.Convenio},
        {QStringLiteral("nome_cedente"), maiusculasAscii(semAcentos(c.Nome.leftJustified(30, u' ', true)))},
    });
    r.adicionarHeaders240(v);
}

void AbcBrasil::GerarRegistroTransacao240(Titulo &t, Remessa &r)
{
    const Cedente &c = cedente();
    const Sacado &s = t.sacado;
    const SacadoAvalista &a = s.Avalista;

    // Two separate numberings: tipo is the slot in the counters and caracteristica is the code in
    // the file. A linked title goes to slot 1 but is written as "5". The default branch throws, so
    // tipo is between 0 and 3 by the time it is used as an index.
    int tipo = -1;
    QString caracteristica;
    switch (t.caracTitulo) {
    case CaracTitulo::tcSimples: tipo = 0; caracteristica = QStringLiteral("1"); break;
    case CaracTitulo::tcVinculada: tipo = 1; caracteristica = QStringLiteral("5"); break;
    case CaracTitulo::tcCaucionada: tipo = 2; caracteristica = QStringLiteral("3"); break;
    case CaracTitulo::tcDescontada: tipo = 3; caracteristica = QStringLiteral("4"); break;
    default:
        throw Error(QStringLiteral("O %1 não pode ser gerado: o ABC Brasil registra títulos de cobrança simples, vinculada, "
                                   "caucionada ou descontada; a característica do título (CaracTitulo) é outra.")
                        .arg(t.identificacao()));
    }
    QString tipoSacado;
    switch (s.pessoa) {
    case Pessoa::pFisica: tipoSacado = QStringLiteral("1"); break;
    case Pessoa::pJuridica: tipoSacado = QStringLiteral("2"); break;
    case Pessoa::pOutras: tipoSacado = QStringLiteral("9"); break;
    // The inscription type has no default value here; a person type outside the three stops the
    // title before anything is written.
    default:
        throw Error(QStringLiteral("O %1 não pode ser gerado: informe se o pagador (Pessoa) é pessoa física, jurídica ou "
                                   "outra; o segmento Q do ABC Brasil pede o tipo de inscrição.")
                        .arg(t.identificacao()));
    }

    // The copy being written keeps the trimmed and defaulted codes.
    t.Instrucao1 = t.Instrucao1.trimmed();
    t.Instrucao2 = t.Instrucao2.trimmed();
    QString diasProtesto = QStringLiteral("00");
    // Without a protest date later than the due date, the protest code becomes "3" with "00" days,
    // whatever Instrucao1 held. The date therefore outranks the instruction.
    if (!t.DataProtesto().isValid() || t.DataProtesto() <= t.Vencimento()) {
        t.Instrucao1 = QStringLiteral("3");
    } else {
        if (t.Instrucao1.isEmpty())
            t.Instrucao1 = QStringLiteral("1");
        else if (!QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("9")}.contains(t.Instrucao1))
            throw Error(QStringLiteral("Código de protesto informado incorretamente!"));
        // The date is already known to be after the due date, so the count is at least 1: due on
        // 10 March with protest on 15 March gives 5.
        diasProtesto = diasDoCampo(t.Vencimento().daysTo(t.DataProtesto()), 2, QStringLiteral("dias de protesto (DataProtesto)"), t);
    }
    // An empty write-off code becomes "2"; anything else must be one of the three accepted codes
    // or the title is refused.
    if (t.Instrucao2.isEmpty())
        t.Instrucao2 = QStringLiteral("2");
    else if (!QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}.contains(t.Instrucao2))
        throw Error(QStringLiteral("Código de Baixa/Devolução informado incorretamente!"));
    const QString diasBaixa = t.DataBaixa.isValid()
                                  ? diasDoCampo(qAbs(t.DataBaixa.daysTo(t.Vencimento())), 3, QStringLiteral("dias de baixa (DataBaixa)"), t)
                                  : QStringLiteral("000");

    const bool mora = t.ValorMoraJuros > 0;
    // A discount needs both an amount and a date; lacking either, its code is "0" and its date is
    // left empty.
    const bool desconto = t.ValorDesconto > Currency() && t.DataDesconto.isValid();
    const bool multa = t.PercentualMulta > 0;
    // "0" means no final beneficiary. One that has a tax number but none of the three known person
    // types is written as a blank.
    QString tipoAvalista = QStringLiteral("0");
    if (!a.CNPJCPF.isEmpty())
        tipoAvalista = a.pessoa == Pessoa::pFisica     ? QStringLiteral("1")
                       : a.pessoa == Pessoa::pJuridica ? QStringLiteral("2")
                       : a.pessoa == Pessoa::pOutras   ? QStringLiteral("9")
                                                       : QStringLiteral(" ");
    const QString cep = cepDoRegistro(s.CEP, t);
    const QString digito = CalcularDigitoVerificador(t);
    QString mensagem;
    // Each line is padded or cut to exactly 70 characters, so the second starts at position 71 and
    // the text is 140 long even when the title has one message or none.
    for (int i = 0; i < 2; ++i)
        mensagem += t.Mensagem.value(i).leftJustified(70, u' ', true);

    Valores v = valoresDoTitulo(t);
    inserirSacadoAparadoCepEmDuasPartes(v, s, endereco(s.Logradouro, s.Numero, s.Complemento), cep);
    // Interest with a value above zero is coded "1" with its date, otherwise "3" without one. The
    // fine is a rate with four implied decimals, so 2 percent becomes 20000.
    v.insert({
        {QStringLiteral("convenio"), c.Convenio},
        {QStringLiteral("modalidade"), c.Modalidade},
        {QStringLiteral("nosso_numero"), t.NossoNumero()},
        {QStringLiteral("digito"), digito},
        {QStringLiteral("caracteristica"), caracteristica},
        {QStringLiteral("distribuicao"), c.identDistribuicao == IdentDistribuicao::tbBancoDistribui ? QStringLiteral("1")
                                                                                                    : QStringLiteral("2")},
        {QStringLiteral("seu_numero"), t.SeuNumero},
        {QStringLiteral("aceite"), t.Aceite == AceiteTitulo::atSim ? QStringLiteral("S") : QStringLiteral("N")},
        {QStringLiteral("codigo_mora"), mora ? QStringLiteral("1") : QStringLiteral("3")},
        {QStringLiteral("data_mora"), mora ? t.DataMoraJuros : QDate()},
        {QStringLiteral("valor_mora"), QVariant::fromValue(Currency::fromDouble(t.ValorMoraJuros))},
        {QStringLiteral("codigo_desconto"), desconto ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("data_desconto"), desconto ? t.DataDesconto : QDate()},
        {QStringLiteral("nosso_numero_com_digito"), t.NossoNumero() + digito},
        {QStringLiteral("codigo_protesto"), t.Instrucao1},
        {QStringLiteral("dias_protesto"), diasProtesto},
        {QStringLiteral("codigo_baixa"), t.Instrucao2},
        {QStringLiteral("dias_baixa"), diasBaixa},
        {QStringLiteral("tipo_inscricao_sacado"), tipoSacado},
        {QStringLiteral("tipo_inscricao_avalista"), tipoAvalista},
        {QStringLiteral("cnpj_avalista"), digitos(a.CNPJCPF)},
        {QStringLiteral("nome_avalista"), a.NomeAvalista},
        {QStringLiteral("codigo_multa"), multa ? QStringLiteral("2") : QStringLiteral("0")},
        // Without a fine date the field holds zeros, not the calendar's day 0.
        {QStringLiteral("data_multa"), multa ? t.DataMulta : QDate()},
        {QStringLiteral("valor_multa"), multa ? QString::number(qint64(std::nearbyint(t.PercentualMulta * 10000))) : QString()},
        {QStringLiteral("mensagem"), mensagem},
    });
    // One value map feeds all the segments, so a key set above can be read by more than one of
    // them.
    QStringList segmentos{QStringLiteral("p"), QStringLiteral("q"), QStringLiteral("r"), QStringLiteral("s")};
    if (!t.ListaDadosNFe.isEmpty()) {
        notaFiscal(v, t, 0, 1, QString());
        // The Y segment has two invoice slots. With a single invoice the second slot's key is
        // filled with 44 zeros instead of being left empty.
        notaFiscal(v, t, 1, 2, QString(44, u'0'));
        segmentos << QStringLiteral("y");
    }
    r.adicionarSegmentos(segmentos, v, t);
    // Counting comes after the segments are added, so a title refused earlier does not enter the
    // trailer's totals.
    ++m_quantidade[tipo];
    m_total[tipo] += t.ValorDocumento();
}

void AbcBrasil::GerarRegistroTrailler240(Remessa &r)
{
    // The lot count adds the lot's header and trailer to the detail records, and the file count
    // adds the file's own pair as well: 4 detail records give 6 and 8. Both are taken before
    // either trailer is added.
    const Valores v{
        {QStringLiteral("banco"), Numero()},
        {QStringLiteral("registros_lote"), r.registrosDeDetalhe() + 2},
        {QStringLiteral("registros_arquivo"), r.registrosDeDetalhe() + 4},
        {QStringLiteral("simples"), m_quantidade[0]},
        {QStringLiteral("total_simples"), QVariant::fromValue(m_total[0])},
        {QStringLiteral("vinculada"), m_quantidade[1]},
        {QStringLiteral("total_vinculada"), QVariant::fromValue(m_total[1])},
        {QStringLiteral("caucionada"), m_quantidade[2]},
        {QStringLiteral("total_caucionada"), QVariant::fromValue(m_total[2])},
        {QStringLiteral("descontada"), m_quantidade[3]},
        {QStringLiteral("total_descontada"), QVariant::fromValue(m_total[3])},
    };
    // The lot must be closed before the file, so the order of these two calls is part of the
    // format.
    r.adicionar(r.montar(QStringLiteral("trailer_lote"), v, nullptr), QStringLiteral("trailer de lote"));
    r.adicionar(r.montar(QStringLiteral("trailer_arquivo"), v, nullptr), QStringLiteral("trailer de arquivo"));
}

} // namespace vx::boleto
