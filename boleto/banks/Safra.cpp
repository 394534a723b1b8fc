/*
 * Writes both the CNAB 240 and the CNAB 400 files of one bank, together with the check digit, free
 * field and printed fields of the boleto. In either layout the header comes first, then a call for
 * each title, then the trailer, which takes its counts and totals from the Remessa. In CNAB 400
 * the header also stores the file number in m_numeroRemessa, and details and trailer repeat it.
 * Small helpers fix the width of agency and account so that barcode and print agree. Input with no
 * code at the bank often ends in an exception, raised before the title's records are added.
 */
#include "boleto/banks/Safra.h"

#include "boleto/banks/Comuns.h"
#include "boleto/engine/Boleto.h"
#include "boleto/engine/Remessa.h"
#include "core/util/Error.h"

#include <cmath>

namespace vx::boleto {

using namespace Texto;

namespace {

QString tipoDePessoa(Pessoa p, const QString &campo, const Titulo &t)
{
    // The switch has no default, so "none" falls out of it to the exception. campo tells the user
    // whether the payer or the guarantor needs correcting.
    switch (p) {
    case Pessoa::pFisica: return QStringLiteral("1");
    case Pessoa::pJuridica: return QStringLiteral("2");
    case Pessoa::pOutras: return QStringLiteral("9");
    case Pessoa::pNenhum: break;
    }
    throw Error(QStringLiteral("O Safra não tem código para o tipo de pessoa \"nenhum\" (%1 do %2); informe física, "
                               "jurídica ou outras.")
                    .arg(campo, t.identificacao()));
}

} // namespace

Safra::Safra(const Boleto &boleto, PerfilDoBanco perfil) : BankRules(boleto, std::move(perfil))
{
    // The bank reads its CNAB 400 details as written; header and trailer
    // are upper-cased by their own writers.
    perfilAjustavel().registrosEmMaiusculas = false;
}

QString Safra::agencia5() const
{
    // Cut to the last five first, then padded: 1234 gives 01234.
    return zeros(cedente().Agencia().right(5), 5);
}

QString Safra::conta8() const
{
    // A short account is padded on the left, so 567890 gives 00567890.
    return zeros(cedente().Conta(), 8).left(8).trimmed();
}

QString Safra::digitoConta() const
{
    return zeros(cedente().ContaDigito, 1);
}

QString Safra::CalcularDigitoVerificador(const Titulo &t) const
{
    // The calculator is used for its remainder, not for a finished digit, because this bank has
    // its own rule for the remainders 0 and 1.
    CalcDigito modulo;
    modulo.CalculoPadrao();
    modulo.Documento = t.NossoNumero();
    modulo.Calcular();
    const int resto = modulo.ModuloFinal;
    // 11 minus the remainder would give 11 and 10 for the remainders 0 and 1, which do not fit one
    // digit; they become 1 and 0. The others subtract: remainder 4 gives 7, remainder 10 gives 1.
    if (resto == 0)
        return QStringLiteral("1");
    if (resto == 1)
        return QStringLiteral("0");
    return QString::number(11 - resto);
}

QString Safra::DefineCampoLivreCodigoBarras(const Titulo &t) const
{
    // The widths add up to 1 + 5 + 8 + 1 + 9 + 1 = 25, the length of the free field in a boleto
    // barcode. Agency 1234, account 567890-1 and own number 123 give 7 01234 00567890 1 000000123
    // 2, without the spaces.
    return QStringLiteral("7") + agencia5() + conta8() + digitoConta() + zeros(t.NossoNumero().right(9), 9)
           + QStringLiteral("2");
}

QString Safra::MontarCampoNossoNumero(const Titulo &t) const
{
    return zeros(t.NossoNumero().right(9), 9);
}

QString Safra::MontarCampoCodigoCedente(const Titulo &) const
{
    return agencia5() + QStringLiteral(" / ") + conta8() + digitoConta();
}

QString Safra::codigoDaCaracteristica() const
{
    // Read from the beneficiary and not from the title, so one file has one kind of collection;
    // the CNAB 240 trailer depends on that. The codes do not follow the order of the names.
    switch (cedente().caracTitulo) {
    case CaracTitulo::tcSimples: return QStringLiteral("1");
    case CaracTitulo::tcVinculada: return QStringLiteral("5");
    case CaracTitulo::tcCaucionada: return QStringLiteral("3");
    case CaracTitulo::tcDescontada: return QStringLiteral("4");
    default: break;
    }
    throw Error(QStringLiteral("O Safra só registra cobrança simples, vinculada, caucionada ou descontada; a "
                               "característica dos títulos do beneficiário não tem código nesse banco."));
}

void Safra::GerarRegistroHeader240(int numeroRemessa, Remessa &r)
{
    const Cedente &c = cedente();
    m_numeroRemessa = numeroRemessa;
    Valores v = valoresDoHeader240(numeroRemessa, r);
    v.insert({
        {QStringLiteral("agencia"), c.Agencia()},
        {QStringLiteral("conta"), c.Conta()},
        {QStringLiteral("digito_conta"), c.ContaDigito.left(1)},
        {QStringLiteral("data_credito"), componente().DataCreditoLanc},
    });
    // The upper-casing function is passed along because the constructor turned off the automatic
    // one.
    r.adicionarHeaders240(v, maiusculasAscii);
}

void Safra::GerarRegistroTransacao240(Titulo &t, Remessa &r)
{
    const Cedente &c = cedente();
    const Sacado &s = t.sacado;
    const QString movimento = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
    static const QHash<QString, QString> especies{
        {QStringLiteral("DM"), QStringLiteral("02")}, {QStringLiteral("DS"), QStringLiteral("04")},
        {QStringLiteral("NP"), QStringLiteral("12")}, {QStringLiteral("NR"), QStringLiteral("13")},
        {QStringLiteral("RC"), QStringLiteral("17")}, {QStringLiteral("AP"), QStringLiteral("20")},
        {QStringLiteral("CH"), QStringLiteral("97")}, {QStringLiteral("ND"), QStringLiteral("98")}};
    // An unknown abbreviation gives an empty text, which is the signal to try the field as a code
    // already: DM becomes 02, a typed 02 is accepted as it is, and anything else stops the title.
    QString especie = especies.value(t.EspecieDoc.trimmed());
    if (especie.isEmpty()) {
        const QString codigo = t.EspecieDoc.trimmed();
        if (!QStringList{QStringLiteral("02"), QStringLiteral("04"), QStringLiteral("12"), QStringLiteral("13"),
                         QStringLiteral("17"), QStringLiteral("20"), QStringLiteral("97"), QStringLiteral("98")}
                 .contains(codigo))
            throw Error(QStringLiteral("Espécie de documento informada incorretamente!"));
        especie = codigo;
    }
    // Asked for before the title is changed below, so a kind of collection without a code throws
    // while the title is still as it came.
    const QString caracteristica = codigoDaCaracteristica();
    int diasProtesto = 0;
    // Both the date and a positive number of days are needed; with either missing, the title goes
    // as not to be protested.
    if (t.DataProtesto().isValid() && t.DiasDeProtesto() > 0) {
        static const QStringList mantidos{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"),
                                          QStringLiteral("5"), QStringLiteral("8"), QStringLiteral("9")};
        // A protest code already typed is kept. Any other text is replaced by 2 for business days
        // or 1 otherwise. The list leaves out 3, so a title marked below as without protest gets a
        // proper code if it is sent again with protest days. The change is made on the caller's
        // title and remains after the call.
        if (!mantidos.contains(t.Instrucao1))
            t.Instrucao1 = t.TipoDiasProtesto() == TipoDiasIntrucao::diUteis ? QStringLiteral("2") : QStringLiteral("1");
        diasProtesto = t.DiasDeProtesto();
    } else {
        // Overwrites whatever was typed, so that the code cannot ask for a protest while the days
        // are zero.
        t.Instrucao1 = QStringLiteral("3");
    }
    QString codigoDesconto;
    // The code must be known before the segments are built: a kind not listed stops the title here
    // instead of going out as no discount.
    switch (t.tipoDesconto) {
    case TipoDesconto::tdNaoConcederDesconto: codigoDesconto = QStringLiteral("0"); break;
    case TipoDesconto::tdValorFixoAteDataInformada: codigoDesconto = QStringLiteral("1"); break;
    case TipoDesconto::tdPercentualAteDataInformada: codigoDesconto = QStringLiteral("2"); break;
    default:
        throw Error(QStringLiteral("O Safra não tem código para esse tipo de desconto no %1 (campo Tipo de desconto); "
                                   "use valor fixo ou percentual até a data informada.")
                        .arg(t.identificacao()));
    }
    const bool mora = t.ValorMoraJuros > 0;
    // Without interest the code is 3. With interest, the title's own code is used and 1, an
    // amount, is the fallback. The value field below depends on this choice: code 2 is formatted
    // as a rate, the others go in cents, so 1,50 is 150.
    const QString codigoMora = !mora ? QStringLiteral("3") : t.CodigoMora().isEmpty() ? QStringLiteral("1") : t.CodigoMora();
    // Exactly eight digits are wanted because the CEP is then split in two: 12345-678 becomes
    // 12345678, and a lost leading zero is put back.
    const QString cep = zeros(digitos(s.CEP), 8);
    const bool multa = t.PercentualMulta > 0;
    Valores v = valoresDoTitulo(t);
    inserirSacadoAparadoCepEmDuasPartes(v, s, s.Logradouro + u' ' + s.Numero + u' ' + s.Complemento, cep);
    // A title without a document number is identified by its own number. Days until write-off
    // cannot go below zero: a write-off date two days before the due date gives 0, not -2. The
    // fine's code, date and value all hang on the same test, so without a fine all three are empty
    // or zero.
    v.insert({
        {QStringLiteral("agencia"), c.Agencia()},
        {QStringLiteral("digito_agencia"), c.AgenciaDigito.left(1)},
        {QStringLiteral("conta"), c.Conta()},
        {QStringLiteral("digito_conta"), c.ContaDigito.left(1)},
        {QStringLiteral("nosso_numero"), t.NossoNumero()},
        {QStringLiteral("carteira"), t.Carteira().left(1)},
        {QStringLiteral("tipo_carteira"), c.tipoCarteira == TipoCarteira::tctRegistrada ? 1 : 2},
        {QStringLiteral("tipo_documento"), DefineTipoDocumento()},
        {QStringLiteral("caracteristica"), caracteristica},
        {QStringLiteral("numero_documento"), t.NumeroDocumento.isEmpty() ? t.NossoNumero() : t.NumeroDocumento},
        {QStringLiteral("especie"), especie},
        {QStringLiteral("aceite"), DefineAceite(t)},
        {QStringLiteral("codigo_mora"), codigoMora},
        {QStringLiteral("data_mora"), DefineDataMoraJuros(t)},
        {QStringLiteral("valor_mora"), codigoMora == u"2" ? FormatarMoraJurosRemessa(15, t)
                                                          : QString::number(qint64(std::nearbyint(t.ValorMoraJuros * 100)))},
        {QStringLiteral("codigo_desconto"), codigoDesconto},
        {QStringLiteral("data_desconto"), DefineDataDesconto(t)},
        {QStringLiteral("seu_numero"), t.SeuNumero},
        {QStringLiteral("codigo_protesto"), t.Instrucao1.left(1)},
        {QStringLiteral("dias_protesto"), diasProtesto},
        {QStringLiteral("codigo_baixa"), t.Instrucao2.trimmed().left(1)},
        {QStringLiteral("dias_baixa"), t.DataBaixa.isValid() ? std::max<qint64>(0, t.Vencimento().daysTo(t.DataBaixa)) : 0},
        // Digits only: punctuation in a numeric field would move the record.
        {QStringLiteral("cnpj_avalista"), digitos(s.Avalista.CNPJCPF)},
        {QStringLiteral("nome_avalista"), s.Avalista.NomeAvalista},
        {QStringLiteral("codigo_multa"), !multa ? 0 : t.MultaValorFixo ? 1 : 2},
        {QStringLiteral("data_multa"), multa ? t.DataMulta : QDate()},
        {QStringLiteral("percentual_multa"), multa ? t.PercentualMulta : 0.0},
        {QStringLiteral("mensagem1"), t.Mensagem.value(0)},
        {QStringLiteral("mensagem2"), t.Mensagem.value(1)},
    });
    // Segment p goes with every movement. Payer and guarantor segments are sent just with movement
    // 01, and the person types are looked up inside that branch because the lookup throws: another
    // movement is not stopped by a payer without a type.
    QStringList segmentos{QStringLiteral("p")};
    if (movimento == u"01") {
        v.insert(QStringLiteral("tipo_inscricao_sacado"), tipoDePessoa(s.pessoa, QStringLiteral("pagador"), t));
        // No tax id means no guarantor, coded 0. Testing it first keeps titles without a guarantor
        // from failing on a person type that nobody filled in.
        v.insert(QStringLiteral("tipo_inscricao_avalista"),
                 s.Avalista.CNPJCPF.isEmpty() ? QStringLiteral("0")
                                              : tipoDePessoa(s.Avalista.pessoa, QStringLiteral("sacador avalista"), t));
        segmentos << QStringLiteral("q") << QStringLiteral("r");
    }
    r.adicionarSegmentos(segmentos, v, t);
}

void Safra::GerarRegistroTrailler240(Remessa &r)
{
    // Every title of the run has the beneficiary's kind of collection.
    const QString codigo = codigoDaCaracteristica();
    // The batch counts its own header and trailer, and the file adds its header and trailer to
    // that: 30 detail records give 32 and 34.
    Valores v{
        {QStringLiteral("banco"), Numero()},
        {QStringLiteral("registros_lote"), r.registrosDeDetalhe() + 2},
        {QStringLiteral("registros_arquivo"), r.registrosDeDetalhe() + 4},
    };
    // Every kind gets its quantity and value, zeros included, so no field of the trailer is left
    // without one. With code 5 the totals land in quantidade_vinculada and valor_vinculada and the
    // other three pairs are zero. The codes here must match those of codigoDaCaracteristica, or
    // the totals would vanish.
    for (const auto &[tipo, nome] : {std::pair{"1", "simples"}, std::pair{"5", "vinculada"}, std::pair{"3", "caucionada"},
                                     std::pair{"4", "descontada"}}) {
        const bool deste = codigo == QLatin1String(tipo);
        v.insert(QStringLiteral("quantidade_") + QLatin1String(nome), deste ? r.titulos() : 0);
        v.insert(QStringLiteral("valor_") + QLatin1String(nome), QVariant::fromValue(deste ? r.valorDosTitulos() : Currency()));
    }
    // The batch has to be closed before the file.
    r.adicionar(r.montar(QStringLiteral("trailer_lote"), v, nullptr), QStringLiteral("trailer de lote"));
    r.adicionar(r.montar(QStringLiteral("trailer_arquivo"), v, nullptr), QStringLiteral("trailer de arquivo"));
}

// Has to run before the details and the trailer, which write the m_numeroRemessa set here.
void Safra::GerarRegistroHeader400(int numeroRemessa, Remessa &r)
{
    // Three positions carry the number: the file of the thousandth run
    // starts again at 000 rather than stopping the shop.
    m_numeroRemessa = numeroRemessa % 1000;
    const Cedente &c = cedente();
    const Valores v{
        {QStringLiteral("agencia"), c.Agencia().right(5)},
        {QStringLiteral("conta"), c.Conta()},
        {QStringLiteral("digito_conta"), primeiro(c.ContaDigito, u'0')},
        {QStringLiteral("nome_cedente"), c.Nome},
        {QStringLiteral("data_arquivo"), r.agora().date()},
        {QStringLiteral("numero_remessa"), m_numeroRemessa},
    };
    r.adicionar(maiusculasAscii(r.montar(QStringLiteral("header"), v, nullptr)), QStringLiteral("header"));
}

void Safra::GerarRegistroTransacao400(Titulo &t, Remessa &r)
{
    const Cedente &c = cedente();
    const Sacado &s = t.sacado;
    // The field is one position wide. A wallet such as 01 is refused here, whereas the CNAB 240
    // segment takes its first character.
    if (t.Carteira().size() != 1)
        throw Error(QStringLiteral("A carteira do %1 (\"%2\") deve ter um caractere no registro do Safra.")
                        .arg(t.identificacao(), t.Carteira()));
    const QString movimento = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
    static const QHash<QString, QString> especies{
        {QStringLiteral("DM"), QStringLiteral("01")}, {QStringLiteral("NP"), QStringLiteral("02")},
        {QStringLiteral("NS"), QStringLiteral("03")}, {QStringLiteral("RC"), QStringLiteral("05")},
        {QStringLiteral("DS"), QStringLiteral("09")}};
    // A third instruction above zero takes the place of the second one: the record then carries 10
    // there, whatever Instrucao2 says.
    const int instrucao3 = comoNumero(t.Instrucao3.trimmed()).toInt();
    const bool multaNaInstrucao = t.Instrucao1.left(2) == u"16" || t.Instrucao2.left(2) == u"16";
    QString multaOuAbatimento;
    // One field serves either the fine or the rebate. The fine needs movement 01, a positive
    // percentage and instruction 16 in one of the first two instructions. It fills 6 + 4 + 3 = 13
    // positions: 2 % from 15 March 2024 is 150324, 0200 and 000, together 1503240200000. Otherwise
    // the rebate goes in cents: it is rounded to two decimals first, so the integer division of
    // the raw value is exact and 10,50 gives 1050.
    if (movimento == u"01" && t.PercentualMulta > 0 && multaNaInstrucao)
        multaOuAbatimento = (t.DataMulta.isValid() ? t.DataMulta.toString(QStringLiteral("ddMMyy")) : QStringLiteral("000000"))
                            + QString::number(qint64(std::nearbyint(t.PercentualMulta * 100))).rightJustified(4, u'0')
                            + QStringLiteral("000");
    else
        multaOuAbatimento = QString::number(t.ValorAbatimento.roundedHalfEven(2).raw() / (Currency::Scale / 100));
    // 03 stands for a payer who is neither a natural nor a legal person; unlike in CNAB 240, a
    // missing type does not stop the title.
    QString tipoSacado = QStringLiteral("03");
    if (s.pessoa == Pessoa::pFisica)
        tipoSacado = QStringLiteral("01");
    else if (s.pessoa == Pessoa::pJuridica)
        tipoSacado = QStringLiteral("02");
    int tipoDesconto = 0;
    // This layout also has codes for the two discounts per calendar day, 3 and 5. Kinds without a
    // code go as 0 here, while the CNAB 240 method throws.
    switch (t.tipoDesconto) {
    case TipoDesconto::tdValorFixoAteDataInformada: tipoDesconto = 1; break;
    case TipoDesconto::tdPercentualAteDataInformada: tipoDesconto = 2; break;
    case TipoDesconto::tdValorAntecipacaoDiaCorrido: tipoDesconto = 3; break;
    case TipoDesconto::tdPercentualSobreValorNominalDiaCorrido: tipoDesconto = 5; break;
    default: break;
    }
    Valores v = valoresDoTitulo(t);
    // A document kind outside the table passes through as typed, so DM becomes 01 and a typed 01
    // stays 01. Write-off days count from the due date and are 0 unless the write-off falls after
    // it. The sequence number is drawn in the last entry, after the checks above have had their
    // chance to throw.
    v.insert({
        {QStringLiteral("tipo_inscricao"), c.TipoInscricao == Pessoa::pFisica ? QStringLiteral("01") : QStringLiteral("02")},
        {QStringLiteral("cnpj"), digitos(c.CNPJCPF())},
        {QStringLiteral("agencia"), c.Agencia().right(5)},
        {QStringLiteral("conta"), c.Conta()},
        {QStringLiteral("digito_conta"), primeiro(c.ContaDigito, u'0')},
        {QStringLiteral("seu_numero"), t.SeuNumero},
        {QStringLiteral("nosso_numero"), t.NossoNumero().right(9)},
        {QStringLiteral("data_mora"), t.DataMoraJuros.isValid() ? t.DataMoraJuros.toString(QStringLiteral("ddMMyy")) : QString()},
        {QStringLiteral("instrucao3"), instrucao3},
        {QStringLiteral("carteira"), t.Carteira()},
        {QStringLiteral("especie"), especies.value(t.EspecieDoc.trimmed(), t.EspecieDoc.trimmed())},
        {QStringLiteral("aceite"), t.Aceite == AceiteTitulo::atSim ? QStringLiteral("A") : QStringLiteral("N")},
        {QStringLiteral("instrucao1"), t.Instrucao1.trimmed()},
        {QStringLiteral("instrucao2"), instrucao3 < 1 ? t.Instrucao2.trimmed() : QStringLiteral("10")},
        {QStringLiteral("valor_mora"), QString::number(qint64(std::nearbyint(t.ValorMoraJuros * 100)))},
        {QStringLiteral("data_desconto"), t.DataDesconto},
        {QStringLiteral("multa_ou_abatimento"), multaOuAbatimento},
        {QStringLiteral("tipo_inscricao_sacado"), tipoSacado},
        {QStringLiteral("nome_avalista"), s.Avalista.NomeAvalista},
        {QStringLiteral("dias_baixa"), t.DataBaixa.isValid() && t.DataBaixa > t.Vencimento() ? t.Vencimento().daysTo(t.DataBaixa) : 0},
        {QStringLiteral("tipo_desconto"), tipoDesconto},
        {QStringLiteral("numero_remessa"), m_numeroRemessa},
        {QStringLiteral("sequencia"), r.proximaSequencia()},
    });
    // Digits only: a formatted CEP is wider than its eight positions.
    inserirSacado(v, s, s.Logradouro + u' ' + s.Numero, digitos(s.CEP));
    r.adicionarDetalhe(r.montar(QStringLiteral("detalhe1"), v, &t), t);
}

void Safra::GerarRegistroTrailler400(Remessa &r)
{
    // The count is of titles, not of records, and the file number repeats the one stored by the
    // header. The trailer draws its sequence number like a detail, so it must be written after the
    // last title.
    const Valores v{
        {QStringLiteral("registros"), r.titulos()},
        {QStringLiteral("valor_titulos"), QVariant::fromValue(r.valorDosTitulos())},
        {QStringLiteral("numero_remessa"), m_numeroRemessa},
        {QStringLiteral("sequencia"), r.proximaSequencia()},
    };
    // Upper-cased by hand, as in the header, since details alone are meant to keep the case typed.
    r.adicionar(maiusculasAscii(r.montar(QStringLiteral("trailer"), v, nullptr)), QStringLiteral("trailer"));
}

} // namespace vx::boleto
