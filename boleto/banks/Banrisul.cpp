/*
 * Builds Banrisul's part of a boleto: the key body behind the barcode, the printed own number and
 * beneficiary code, and the records of CNAB 240 and CNAB 400 remittances. Each record method
 * gathers named values and hands them to the Remessa, which also supplies the counts, totals and
 * sequence numbers the trailers read. Headers, titles and trailers must therefore run in that
 * order on one Remessa. versaoNova() picks between two sets of codes and fillers in the 240
 * records and in the beneficiary code. The class keeps no state of its own, but both title methods
 * write default instructions back into the Titulo.
 */
#include "boleto/banks/Banrisul.h"

#include "boleto/banks/Comuns.h"
#include "boleto/engine/Boleto.h"
#include "boleto/engine/Remessa.h"
#include "core/util/Error.h"

#include <cmath>

namespace vx::boleto {

using namespace Texto;

namespace {

// A missing date becomes eight zeros, so the text is eight characters wide either way and the
// fixed-width strings joined from it keep their length.
QString dataOuZeros(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QStringLiteral("00000000");
}

// Rounds to whole cents before the cast, because a product such as 0.29 * 100 can land just under
// the integer and a bare cast would drop a cent. 12.34 with a width of 15 gives "000000000001234".
// The padding fills on the left but never cuts a longer number.
QString centavos(double valor, int largura)
{
    return QString::number(qint64(std::nearbyint(valor * 100))).rightJustified(largura, u'0');
}

// A V field of CNAB 400 that this bank leaves blank when there is nothing.
QString valorOuBrancos(Currency v, int largura)
{
    // Dividing the raw value by Scale / 100 turns it into cents, so 10.00 at width 13 is
    // "0000000001000". Zero and negative amounts both take the blank branch.
    return v > Currency() ? QString::number(v.roundedHalfEven(2).raw() / (Currency::Scale / 100)).rightJustified(largura, u'0')
                          : QString(largura, u' ');
}

} // namespace

// With the newer layout the code may arrive as 13 characters with the agency in front. The key has
// its own agency field, so those four are dropped here and the remaining nine start with the
// beneficiary's own digits. Other lengths pass unchanged.
QString Banrisul::codigoParaChave() const
{
    const QString codigo = cedente().CodigoCedente;
    return versaoNova() && codigo.size() == 13 ? codigo.mid(4) : codigo;
}

QString Banrisul::CorpoDaChaveASBACE(const Titulo &t) const
{
    const Cedente &c = cedente();
    // The widths add up to 23 (1 + 1 + 4 + 7 + 8 + 2), and the order of the entries is the order
    // in the key. Any change to a width or position changes the barcode.
    return montarCorpoDaChave({{QStringLiteral("Responsável pela emissão"),
                                c.responEmissao == ResponEmissao::tbCliEmite ? QStringLiteral("2") : QStringLiteral("1"), 1, false},
                               {QStringLiteral("Produto"), QStringLiteral("1"), 1, false},
                               {QStringLiteral("Agência do beneficiário"), c.Agencia().trimmed().left(4), 4, false},
                               // The code's seven digits, without its own two check digits.
                               {QStringLiteral("Código do beneficiário"), digitos(codigoParaChave()).left(7), 7, true},
                               {QStringLiteral("Nosso número"), t.NossoNumero(), 8, true},
                               {QStringLiteral("Constante"), QStringLiteral("40"), 2, false}},
                              t, Nome());
}

QString Banrisul::DigitoImpressoDoNossoNumero(const Titulo &t) const
{
    // The own number goes through the same eight-position field rule as in the full key, so a
    // title the key would refuse is treated alike here. The digits are then computed over those
    // eight positions alone.
    const QString numero = montarCorpoDaChave({{QStringLiteral("Nosso número"), t.NossoNumero(), 8, true}}, t, Nome());
    return DigitosDaChaveASBACE(numero);
}

QString Banrisul::MontarCampoNossoNumero(const Titulo &t) const
{
    // Own number 1234 prints as "00001234." followed by its two digits. The 240 record strips the
    // point again and sends the ten digits, so a change of this format also reaches the
    // remittance.
    return t.NossoNumero().rightJustified(8, u'0') + u'.' + DigitoImpressoDoNossoNumero(t);
}

QString Banrisul::MontarCampoCodigoCedente(const Titulo &) const
{
    const Cedente &c = cedente();
    const QString codigo = c.CodigoCedente;
    // A 13-character code already starts with the agency; a shorter one gets it put in front, so
    // the agency is not printed twice.
    if (versaoNova())
        return codigo.size() == 13 ? codigo : c.Agencia() + codigo;
    // The older form splits the nine-digit code into seven digits and two check digits. Agency
    // "0102" with digit "4" and code "123456789" gives "0102-4/1234567-89"; without an agency
    // digit the "-4" is left out.
    QString texto = c.Agencia().left(4);
    if (!c.AgenciaDigito.isEmpty())
        texto += u'-' + c.AgenciaDigito;
    return texto + u'/' + codigo.left(6) + codigo.mid(6, 1) + u'-' + codigo.mid(7, 2);
}

void Banrisul::GerarRegistroHeader240(int numeroRemessa, Remessa &r)
{
    const Cedente &c = cedente();
    Valores v = valoresDoHeader240(numeroRemessa, r);
    inserirContaDoCedenteComDigitoDaAgencia(v, c);
    // The two layout-dependent entries differ only in filler: blanks from the newer layout on,
    // zeros before it, with equal widths of two and eight.
    v.insert({
        {QStringLiteral("convenio"), digitos(c.Convenio)},
        {QStringLiteral("nome_banco"), maiusculasAscii(Nome())},
        {QStringLiteral("data_hora_geracao"), r.agora().toString(QStringLiteral("ddMMyyyyHHmmss"))},
        {QStringLiteral("reservado_012"), versaoNova() ? QStringLiteral("  ") : QStringLiteral("00")},
        {QStringLiteral("data_credito"), versaoNova() ? QString(8, u' ') : QStringLiteral("00000000")},
    });
    r.adicionarHeaders240(v);
}

// Works out and checks every value first and touches the Remessa only in the last statement, so an
// error thrown on the way adds no segment of this title. New checks belong before that call.
void Banrisul::GerarRegistroTransacao240(Titulo &t, Remessa &r)
{
    const Cedente &c = cedente();
    const Sacado &s = t.sacado;
    // The write-off code: 0, 1 or 2; an empty one follows the write-off date.
    if (!t.Instrucao2.isEmpty()) {
        const QString codigo = t.Instrucao2.trimmed();
        if (codigo != u"0" && codigo != u"1" && codigo != u"2")
            throw Error(QStringLiteral("Código de Baixa/Devolução informado incorretamente!"));
    } else {
        t.Instrucao2 = t.DataBaixa.isValid() && t.DataBaixa > t.Vencimento() ? QStringLiteral("1") : QStringLiteral(" ");
    }
    // One code digit followed by two digits of days. A protest date five days from the due date
    // gives "105"; a difference of zero days keeps "000", the same as no protest date.
    QString protesto = QStringLiteral("000");
    if (t.DataProtesto().isValid()) {
        const QString dias = diasDoCampo(std::abs(t.Vencimento().daysTo(t.DataProtesto())), 2, QStringLiteral("dias de protesto"), t);
        if (dias != u"00")
            protesto = u'1' + dias;
    }
    // Has to come after the date calculation, because an explicit order not to protest overrides a
    // protest date that is also filled in.
    if (versaoNova() && t.codigoNegativacao == CodigoNegativacao::cnNaoProtestar)
        protesto = QStringLiteral("300");

    // The interest block is a single 24-character value: code (1), date (8) and amount (15). Each
    // branch must keep that length. An amount of 0.50 from 1 March 2024 under code 1 is "1" +
    // "01032024" + "000000000000050".
    QString juros = QString(24, u'0');
    if (!versaoNova()) {
        if (t.DataMoraJuros.isValid())
            juros = u'1' + dataOuZeros(t.DataMoraJuros) + centavos(t.ValorMoraJuros, 15);
    } else if (t.caracTitulo == CaracTitulo::tcDescontada) {
        juros = u'3' + QString(23, u'0');
    } else {
        // Only codes 1 and 2 carry a value; anything else, including an empty code, falls to "3".
        // A value of zero also ends in "3" with zeros, whatever the code says.
        const QString mora = comoNumero(t.CodigoMora().trimmed());
        const QString codigo = mora == u"1" || mora == u"2" ? mora : QStringLiteral("3");
        if (t.ValorMoraJuros > 0 && codigo != u"3") {
            // The limit applies to code 2 alone, where the value is a percentage; under code 1 it
            // is an amount and may be larger.
            if (codigo == u"2" && t.ValorMoraJuros > 99.99)
                throw Error(QStringLiteral("Percentual ValorMoraJuros não pode ser maior que 99,99% !"));
            juros = codigo + dataOuZeros(t.DataMoraJuros) + centavos(t.ValorMoraJuros, 15);
        } else {
            juros = u'3' + QString(23, u'0');
        }
    }
    auto codigoCarteira = [&] {
        switch (t.caracTitulo) {
        case CaracTitulo::tcVinculada: return QStringLiteral("2");
        case CaracTitulo::tcCaucionada: return QStringLiteral("3");
        case CaracTitulo::tcDescontada: return QStringLiteral("4");
        default: return QStringLiteral("1");
        }
    };
    const QString emissao = c.responEmissao == ResponEmissao::tbCliEmite ? QStringLiteral("2") : QStringLiteral("1");
    // Four characters in both layouts, with the issuer in the third. The newer layout also uses
    // the fourth for distribution, where a PIX key wins over the configured distributor.
    QString blocoEmissao = QStringLiteral("10") + emissao + u'0';
    QString contrato = QStringLiteral("0");
    if (versaoNova()) {
        const QString distribuicao = !c.PIX.Chave.isEmpty() ? QStringLiteral("P")
                                     : c.identDistribuicao == IdentDistribuicao::tbClienteDistribui ? QStringLiteral("2")
                                                                                                      : QStringLiteral("1");
        blocoEmissao = QStringLiteral("11") + emissao + distribuicao;
        contrato = t.caracTitulo == CaracTitulo::tcSimples       ? QStringLiteral("805076")
                   : t.caracTitulo == CaracTitulo::tcDescontada ? QStringLiteral("603015")
                                                                 : QStringLiteral("0");
    }
    // Steers two fields together: no discount writes code "0", a discount with a date "1", and one
    // without a date "3". The date itself is passed on only in the second case.
    const bool comDesconto = t.ValorDesconto > Currency();
    const bool temBaixa = t.DataBaixa.isValid();
    QString endereco = s.Logradouro + u' ' + s.Numero + u' ' + s.Complemento;
    const QString cep = cepDoRegistro(s.CEP, t);
    // The value table below writes "1" for a natural person and "2" for everything else, so any
    // third kind has to stop here or it would go out as a company.
    if (s.pessoa != Pessoa::pFisica && s.pessoa != Pessoa::pJuridica)
        throw Error(QStringLiteral("O tipo de pessoa do pagador do %1 deve ser física ou jurídica para a remessa do Banrisul.")
                        .arg(t.identificacao()));
    if (s.UF.trimmed().size() != 2)
        throw Error(QStringLiteral("A UF do pagador do %1 (\"%2\") deve ter duas letras.").arg(t.identificacao(), s.UF));
    // An empty account digit passes this test; only a text of two or more characters is refused.
    if (c.ContaDigito.size() > 1)
        throw Error(QStringLiteral("O dígito da conta do beneficiário (\"%1\") deve ter um caractere para o registro do %2.")
                        .arg(c.ContaDigito, t.identificacao()));
    // The tail of segment R is 61 characters in both layouts: 20 + 8 + 3 + 5 + 1 + 12 + 2 + 1 + 9
    // in the newer one and 3 + 4 + 13 + 8 + 33 in the older. Keep the sums equal when changing a
    // part.
    const QString final_r = versaoNova() ? QString(20, u' ') + QStringLiteral("00000000") + QStringLiteral("000") + QStringLiteral("00000")
                                               + u' ' + QString(12, u'0') + QStringLiteral("  ") + u'0' + QString(9, u' ')
                                         : QStringLiteral("000") + QStringLiteral("0000") + QString(13, u'0') + QString(8, u'0')
                                               + QString(33, u' ');
    // PercentualMulta holds either an amount or a percentage. A fixed 2.37 is sent as 237, while
    // 2.37 percent is first rounded to one decimal and sent as 240.
    const double multa = t.MultaValorFixo ? std::nearbyint(t.PercentualMulta * 100) : std::nearbyint(t.PercentualMulta * 10) * 10;
    Valores v = valoresDoTitulo(t);
    inserirContaDoCedenteComDigitoDaAgencia(v, c);
    v.insert({
        {QStringLiteral("nosso_numero"), digitos(MontarCampoNossoNumero(t))},
        {QStringLiteral("carteira"), codigoCarteira()},
        {QStringLiteral("emissao"), blocoEmissao},
        {QStringLiteral("aceite"), t.Aceite == AceiteTitulo::atSim ? QStringLiteral("A") : QStringLiteral("N")},
        {QStringLiteral("data_processamento"), t.DataProcessamento.date()},
        {QStringLiteral("juros"), juros},
        {QStringLiteral("codigo_desconto"), !comDesconto ? QStringLiteral("0") : t.DataDesconto.isValid() ? QStringLiteral("1") : QStringLiteral("3")},
        {QStringLiteral("data_desconto"), comDesconto && t.DataDesconto.isValid() ? t.DataDesconto : QDate()},
        {QStringLiteral("seu_numero"), t.SeuNumero.isEmpty() ? t.NumeroDocumento : t.SeuNumero},
        {QStringLiteral("protesto"), protesto},
        {QStringLiteral("codigo_baixa"), t.Instrucao2.trimmed().left(1)},
        {QStringLiteral("dias_baixa"), temBaixa ? diasDoCampo(std::abs(t.Vencimento().daysTo(t.DataBaixa)), 3, QStringLiteral("dias para baixa"), t) : QString()},
        {QStringLiteral("contrato"), contrato},
        {QStringLiteral("final_p"), versaoNova() ? QStringLiteral("1") : QStringLiteral(" ")},
        {QStringLiteral("tipo_inscricao_sacado"), s.pessoa == Pessoa::pFisica ? QStringLiteral("1") : QStringLiteral("2")},
        {QStringLiteral("cnpj_sacado"), digitos(s.CNPJCPF)},
        {QStringLiteral("nome_sacado"), s.NomeSacado},
        {QStringLiteral("endereco_sacado"), endereco},
        {QStringLiteral("bairro_sacado"), s.Bairro},
        {QStringLiteral("cep_sacado"), cep},
        {QStringLiteral("cidade_sacado"), s.Cidade},
        {QStringLiteral("uf_sacado"), s.UF.trimmed()},
        {QStringLiteral("codigo_multa"), t.MultaValorFixo ? QStringLiteral("1") : QStringLiteral("2")},
        {QStringLiteral("data_multa"), t.DataMulta},
        {QStringLiteral("valor_multa"), QString::number(qint64(multa))},
        {QStringLiteral("final_r"), final_r},
    });
    // The list order is the order of the segments in the lot. The fine values are in the table for
    // every title, but they matter only when "r" is listed.
    QStringList segmentos{QStringLiteral("p"), QStringLiteral("q")};
    if (t.PercentualMulta > 0)
        segmentos.append(QStringLiteral("r"));
    if (!c.PIX.Chave.isEmpty())
        segmentos.append(QStringLiteral("y"));
    // The emptiness test must stay ahead of first(), which may not be called on an empty list.
    // Only the first invoice's value decides whether the segment is written, and no more than two
    // invoices are read.
    if (versaoNova() && !t.ListaDadosNFe.isEmpty() && t.ListaDadosNFe.first().ValorNFe > Currency()) {
        const DadosNFe &n1 = t.ListaDadosNFe.first();
        v.insert(QStringLiteral("nfe1_numero"), n1.NumNFe);
        v.insert(QStringLiteral("nfe1_valor"), QVariant::fromValue(n1.ValorNFe));
        v.insert(QStringLiteral("nfe1_emissao"), n1.EmissaoNFe);
        v.insert(QStringLiteral("nfe1_chave"), n1.ChaveNFe);
        // Filler for an absent second invoice, 82 characters wide: 15 blanks for the number, then
        // 67 zeros for value (15), date (8) and key (44). The real invoice below fills the same
        // widths.
        QString segunda = QString(15, u' ') + QString(67, u'0');
        if (t.ListaDadosNFe.size() > 1) {
            const DadosNFe &n2 = t.ListaDadosNFe.at(1);
            // The second invoice travels as one joined text, so its amount is formatted here by
            // hand, while the first invoice's fields are separate entries.
            CampoDeRegistro valor;
            valor.largura = 15;
            valor.formato = Formato::V;
            valor.fonte = QStringLiteral("nfe2_valor");
            segunda = brancos(n2.NumNFe, 15) + formatarCampo(valor, QVariant::fromValue(n2.ValorNFe), t.identificacao(), QStringLiteral("Y-52"))
                      + dataOuZeros(n2.EmissaoNFe) + brancos(n2.ChaveNFe, 44);
        }
        v.insert(QStringLiteral("nfe2"), segunda);
        segmentos.append(QStringLiteral("y52"));
    }
    r.adicionarSegmentos(segmentos, v, t);
}

void Banrisul::GerarRegistroTrailler240(Remessa &r)
{
    // Looks at the lot layout version, not the file version that versaoNova() tests, so the two
    // switches can differ.
    const bool loteNovo = perfil().LayoutVersaoLote > 59;
    // The lot count adds its header and trailer, the file count also the file's own two. Two
    // detail records give 4 and 6. The filler is 194 characters wide in both cases, with 69 or 77
    // leading zeros.
    const Valores v{
        {QStringLiteral("banco"), Numero()},
        {QStringLiteral("registros_lote"), r.registrosDeDetalhe() + 2},
        {QStringLiteral("titulos"), r.titulos()},
        {QStringLiteral("valor_titulos"), QVariant::fromValue(r.valorDosTitulos())},
        {QStringLiteral("final_trailer_lote"), QString(loteNovo ? 69 : 77, u'0').leftJustified(194, u' ')},
        {QStringLiteral("registros_arquivo"), r.registrosDeDetalhe() + 4},
    };
    // Both trailers share one value table, filled before either is added, so the first trailer
    // cannot change the counts in the second.
    r.adicionar(r.montar(QStringLiteral("trailer_lote"), v, nullptr), QStringLiteral("trailer de lote"));
    r.adicionar(r.montar(QStringLiteral("trailer_arquivo"), v, nullptr), QStringLiteral("trailer de arquivo"));
}

void Banrisul::GerarRegistroHeader400(int, Remessa &r)
{
    const Cedente &c = cedente();
    // The detail records build codigo_cedente with the same expression; change both together so
    // that header and titles name the same beneficiary.
    const Valores v{
        {QStringLiteral("codigo_cedente"), c.Agencia().trimmed().left(4) + digitos(c.CodigoCedente)},
        {QStringLiteral("nome_cedente"), c.Nome},
        {QStringLiteral("data_geracao"), r.agora().date()},
    };
    r.adicionar(r.montar(QStringLiteral("header"), v, nullptr), QStringLiteral("header"));
}

void Banrisul::GerarRegistroTransacao400(Titulo &t, Remessa &r)
{
    const Cedente &c = cedente();
    const Sacado &s = t.sacado;
    if (t.CodigoMora().isEmpty())
        t.setCodigoMora(QStringLiteral("0"));
    // Unlike the 240 record, only dates strictly after the due date count here, so the day counts
    // below are at least 1. When both dates qualify, protest wins, for the instruction as well as
    // for the days.
    const bool protesto = t.DataProtesto().isValid() && t.DataProtesto() > t.Vencimento();
    const bool baixa = t.DataBaixa.isValid() && t.DataBaixa > t.Vencimento();
    if (protesto) {
        if (t.Instrucao1.trimmed().isEmpty())
            t.Instrucao1 = QStringLiteral("09");
    } else if (baixa) {
        if (t.Instrucao1.trimmed().isEmpty())
            t.Instrucao1 = QStringLiteral("15");
    } else {
        // The branches above only fill an empty instruction; this one replaces whatever the title
        // held.
        t.Instrucao1 = QStringLiteral("23");
    }
    if (t.PercentualMulta > 0 && t.Instrucao2.trimmed().isEmpty())
        t.Instrucao2 = QStringLiteral("18");
    auto carteira = [&] {
        switch (t.caracTitulo) {
        case CaracTitulo::tcVinculada: return QStringLiteral("C");
        case CaracTitulo::tcVendor: return QStringLiteral("F");
        default: return QStringLiteral("1");
        }
    };
    QString emissao = QStringLiteral("08");
    if (c.responEmissao == ResponEmissao::tbBancoEmite)
        emissao = QStringLiteral("06");
    else if (c.responEmissao == ResponEmissao::tbBancoReemite)
        emissao = QStringLiteral("04");
    // Stays empty when neither date qualifies, and follows the same priority as Instrucao1 so that
    // the instruction and its days belong together.
    QString diasProtesto;
    if (protesto)
        diasProtesto = diasDoCampo(t.Vencimento().daysTo(t.DataProtesto()), 2, QStringLiteral("dias de protesto"), t);
    else if (baixa)
        diasProtesto = diasDoCampo(t.Vencimento().daysTo(t.DataBaixa), 2, QStringLiteral("dias para baixa"), t);
    const bool moraDepois = t.DataMoraJuros.isValid() && t.DataMoraJuros > t.Vencimento();
    // The eight positions are built once and serve both the number field and its check digits, so
    // the two cannot disagree.
    const QString numero = montarCorpoDaChave({{QStringLiteral("Nosso número"), t.NossoNumero(), 8, true}}, t, Nome());
    Valores v = valoresDoTitulo(t);
    // A braced list is evaluated in order and the sequence number is its last entry, so an error
    // thrown by an earlier entry takes no number. The fine is sent in tenths: 2.5 percent becomes
    // "025".
    v.insert({
        {QStringLiteral("codigo_cedente"), c.Agencia().trimmed().left(4) + digitos(c.CodigoCedente)},
        {QStringLiteral("seu_numero"), t.SeuNumero},
        {QStringLiteral("nosso_numero"), numero},
        {QStringLiteral("digitos_nosso_numero"), DigitosDaChaveASBACE(numero)},
        {QStringLiteral("mensagem1"), t.Mensagem.value(0)},
        {QStringLiteral("carteira"), carteira()},
        {QStringLiteral("emissao"), emissao},
        {QStringLiteral("aceite"), t.Aceite == AceiteTitulo::atSim ? QStringLiteral("A") : QStringLiteral("N")},
        {QStringLiteral("instrucao1"), t.Instrucao1.trimmed()},
        {QStringLiteral("instrucao2"), t.Instrucao2.trimmed()},
        {QStringLiteral("codigo_mora"), t.CodigoMora().trimmed().left(1)},
        {QStringLiteral("valor_mora"), t.ValorMoraJuros > 0 ? centavos(t.ValorMoraJuros, 12) : QString()},
        {QStringLiteral("data_desconto"), t.DataDesconto.isValid() ? t.DataDesconto.toString(QStringLiteral("ddMMyy")) : QString()},
        {QStringLiteral("valor_desconto"), valorOuBrancos(t.ValorDesconto, 13)},
        {QStringLiteral("valor_iof"), valorOuBrancos(t.ValorIOF, 13)},
        {QStringLiteral("valor_abatimento"), valorOuBrancos(t.ValorAbatimento, 13)},
        {QStringLiteral("tipo_inscricao_sacado"), s.pessoa == Pessoa::pFisica ? QStringLiteral("01") : s.pessoa == Pessoa::pJuridica ? QStringLiteral("02") : QStringLiteral("99")},
        {QStringLiteral("cnpj_sacado"), digitos(s.CNPJCPF)},
        {QStringLiteral("nome_sacado"), s.NomeSacado},
        {QStringLiteral("endereco_sacado"), s.Logradouro + u' ' + s.Numero + u' ' + s.Complemento},
        {QStringLiteral("multa"), t.PercentualMulta > 0 ? QString::number(qint64(std::nearbyint(t.PercentualMulta * 10))).rightJustified(3, u'0') : QString()},
        {QStringLiteral("dias_mora"), moraDepois ? diasDoCampo(t.Vencimento().daysTo(t.DataMoraJuros), 2, QStringLiteral("dias para juros"), t) : QStringLiteral("00")},
        {QStringLiteral("cep_sacado"), digitos(s.CEP)},
        {QStringLiteral("cidade_sacado"), s.Cidade},
        {QStringLiteral("uf_sacado"), s.UF},
        {QStringLiteral("dias_protesto"), diasProtesto},
        {QStringLiteral("sequencia"), r.proximaSequencia()},
    });
    r.adicionarDetalhe(r.montar(QStringLiteral("detalhe1"), v, &t), t);
}

// Must run after the last detail, since it takes the next sequence number and the sum accumulated
// up to that point.
void Banrisul::GerarRegistroTrailler400(Remessa &r)
{
    // The run's own total: only the details this run wrote.
    r.adicionar(r.montar(QStringLiteral("trailer"),
                         {{QStringLiteral("valor_titulos"), QVariant::fromValue(r.valorDosTitulos())},
                          {QStringLiteral("sequencia"), r.proximaSequencia()}},
                         nullptr),
                QStringLiteral("trailer"));
}

} // namespace vx::boleto
