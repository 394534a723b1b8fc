/*
 * Applies CAIXA's numbering rules and writes its CNAB 240 and CNAB 400 records. Nearly everything
 * rests on two building blocks: the 17-character own number, made of a modality and fifteen
 * digits, and a beneficiary code of six or seven digits chosen by the layout versions in the
 * profile. The check digits, the free field and the remittance records are all derived from them.
 * Both transaction methods ask for the modality before adding a record, so an unknown wallet stops
 * the title with nothing written for it.
 */
#include "boleto/banks/Caixa.h"

#include "boleto/banks/Comuns.h"
#include "boleto/engine/Boleto.h"
#include "boleto/engine/Remessa.h"
#include "core/util/Error.h"
#include "core/util/Setting.h"

#include <cmath>

namespace vx::boleto {

using namespace Texto;
using namespace Qt::StringLiterals;

namespace {

// The numbers and address of the guidance lines change with the bank's
// service, so they are settings; the three-line shape is the bank's.
const Setting TelefoneSac{.group = u"Boleto/Caixa"_s, .key = u"TelefoneSAC"_s, .fallback = u"0800 726 0101"_s,
                          .label = u"Telefone do SAC CAIXA"_s, .maximum = 40};
const Setting TelefoneDeficiencia{.group = u"Boleto/Caixa"_s, .key = u"TelefoneDeficienciaAuditiva"_s,
                                  .fallback = u"0800 726 2492"_s,
                                  .label = u"Telefone para pessoas com deficiência auditiva ou de fala"_s,
                                  .maximum = 40};
const Setting TelefoneOuvidoria{.group = u"Boleto/Caixa"_s, .key = u"TelefoneOuvidoria"_s,
                                .fallback = u"0800 725 7474"_s, .label = u"Telefone da Ouvidoria CAIXA"_s,
                                .maximum = 40};
const Setting SiteCaixa{.group = u"Boleto/Caixa"_s, .key = u"Site"_s, .fallback = u"www.caixa.gov.br"_s,
                        .label = u"Endereço na internet da CAIXA"_s, .maximum = 80};

const QString CarteiraInvalida = QStringLiteral("Carteira Inválida.\r\nUtilize \"RG\" ou \"SR\"");

// The parts are joined untrimmed, so an empty number leaves two blanks in a row. The CNAB 240
// segments use this form; the CNAB 400 detail builds its own, trimmed and with a comma.
QString endereco(const Sacado &s)
{
    return s.Logradouro + u' ' + s.Numero + u' ' + s.Complemento;
}

} // namespace

// The guidance set up by the base class is discarded and replaced with a single entry holding
// three lines. The settings are read here, so a changed telephone number does not alter the text
// already stored in an existing object.
Caixa::Caixa(const Boleto &boleto, PerfilDoBanco perfil) : BankRules(boleto, std::move(perfil))
{
    OrientacoesBanco.clear();
    OrientacoesBanco.append(u"SAC CAIXA: "_s + TelefoneSac.text()
                            + u" (informações, reclamações, sugestões e elogios) \r\n"_s
                            + u"Para pessoas com deficiência auditiva ou de fala: "_s + TelefoneDeficiencia.text()
                            + u" \r\n"_s + u"Ouvidoria: "_s + TelefoneOuvidoria.text() + u" - "_s + SiteCaixa.text());
}

QString Caixa::GetLocalPagamento() const
{
    return QStringLiteral("Preferencialmente nas Casas Lotéricas até o valor limite");
}

// The first digit comes from the wallet (1 for RG, 2 for SR) and the second from who sends the
// slip (4 for the beneficiary, 1 otherwise): SR sent by the beneficiary is "24". The comparison is
// exact, so "rg" in lower case or with blanks around it throws.
QString Caixa::MontarModalidadeCarteira(const Titulo &t) const
{
    const bool beneficiario = t.carteiraEnvio == CarteiraEnvio::tceCedente;
    if (t.Carteira() == u"RG")
        return beneficiario ? QStringLiteral("14") : QStringLiteral("11");
    if (t.Carteira() == u"SR")
        return beneficiario ? QStringLiteral("24") : QStringLiteral("21");
    throw Error(CarteiraInvalida);
}

// The result has 17 characters, and other methods depend on that layout: they take the modality
// from positions 0 and 1 and the number from mid(2). A number longer than fifteen digits loses its
// last ones in left(15).
QString Caixa::MontarNossoNumeroCompleto(const Titulo &t) const
{
    return MontarModalidadeCarteira(t) + zeros(digitos(t.NossoNumero()), 15).left(15);
}

// Seven digits apply to file layout 107 when the lot layout is 67, or to file layout 7 alone. File
// 107 with another lot layout still means six. The answer changes the beneficiary code, the free
// field and the CNAB 400 records together.
bool Caixa::beneficiarioDeSeteDigitos() const
{
    return (perfil().LayoutVersaoArquivo == 107 && perfil().LayoutVersaoLote == 67) || perfil().LayoutVersaoArquivo == 7;
}

// A code longer than the chosen length loses its last digits. Callers test the size of the result
// for 6 or 7, so the length must stay exact.
QString Caixa::MontarCodigoBeneficiario() const
{
    const int tamanho = beneficiarioDeSeteDigitos() ? 7 : 6;
    return zeros(cedente().CodigoCedente, tamanho).left(tamanho);
}

// The same standard calculation serves the own number, the beneficiary code and the free field.
// The weights and the document have to be set before Calcular(), and the object is local, so
// nothing carries over between calls.
QString Caixa::digitoCaixa(const QString &base) const
{
    CalcDigito modulo;
    modulo.CalculoPadrao();
    modulo.Documento = base;
    modulo.Calcular();
    return QString::number(modulo.DigitoFinal);
}

// The digit covers the modality as well as the number, so changing the wallet or the sender of a
// slip calls for a new digit even when the own number stays the same.
QString Caixa::CalcularDigitoVerificador(const Titulo &t) const
{
    return digitoCaixa(MontarNossoNumeroCompleto(t));
}

QString Caixa::CalcularDVCedente() const
{
    return digitoCaixa(MontarCodigoBeneficiario());
}

// The own number is woven together with its modality. For "14123456789012345" the parts after the
// beneficiary are "123", "1", "456", "4" and "789012345", which is 17 characters. With 7 for the
// beneficiary and the final digit the field has 25.
QString Caixa::DefineCampoLivreCodigoBarras(const Titulo &t) const
{
    const QString completo = MontarNossoNumeroCompleto(t);
    const QString numero = completo.mid(2);
    // Both forms take seven positions: a six-digit code is followed by its check digit, a
    // seven-digit one goes without.
    const QString beneficiario =
        beneficiarioDeSeteDigitos() ? MontarCodigoBeneficiario() : MontarCodigoBeneficiario() + CalcularDVCedente();
    const QString livre = beneficiario + numero.left(3) + completo.at(0) + numero.mid(3, 3) + completo.at(1) + numero.mid(6, 9);
    // The last digit is computed over the 24 characters before it, so it must come after all of
    // them are in place.
    return livre + digitoCaixa(livre);
}

QString Caixa::MontarCampoNossoNumero(const Titulo &t) const
{
    return MontarNossoNumeroCompleto(t) + u'-' + CalcularDigitoVerificador(t);
}

QString Caixa::MontarCampoCodigoCedente(const Titulo &) const
{
    // The code is printed as registered, while its digit is computed on the form that
    // MontarCodigoBeneficiario brings to six or seven digits.
    return cedente().Agencia().right(4) + u'/' + cedente().CodigoCedente + u'-' + CalcularDVCedente();
}

QString Caixa::DefineAceiteImpressao(const Titulo &t) const
{
    return t.Aceite == AceiteTitulo::atSim ? QStringLiteral("A") : QStringLiteral("N");
}

void Caixa::EhObrigatorioAgenciaDV() const
{
    // The agency digit is optional at this bank.
}

// Any occurrence without a case here goes out as "01", so a new kind of instruction needs its own
// line to reach the bank as something else.
QString Caixa::codigoMovimento400(TipoOcorrencia tipo) const
{
    using T = TipoOcorrencia;
    switch (tipo) {
    case T::toRemessaBaixar: return QStringLiteral("02");
    case T::toRemessaConcederAbatimento: return QStringLiteral("03");
    case T::toRemessaCancelarAbatimento: return QStringLiteral("04");
    case T::toRemessaAlterarVencimento: return QStringLiteral("05");
    case T::toRemessaAlterarUsoEmpresa: return QStringLiteral("06");
    case T::toRemessaAlterarPrazoProtesto: return QStringLiteral("07");
    case T::toRemessaAlterarPrazoDevolucao: return QStringLiteral("08");
    case T::toRemessaAlterarOutrosDados: return QStringLiteral("09");
    case T::toRemessaAlterarDadosEmissaoBloqueto: return QStringLiteral("10");
    case T::toRemessaAlterarProtestoDevolucao: return QStringLiteral("11");
    case T::toRemessaAlterarDevolucaoProtesto: return QStringLiteral("12");
    case T::toRemessaAlterarValorTitulo: return QStringLiteral("13");
    default: return QStringLiteral("01");
    }
}

// The lot header has a separate entry for the six-digit code, left empty when the code has seven
// digits. Homologacao decides whether the file is marked as a test or as production.
void Caixa::GerarRegistroHeader240(int numeroRemessa, Remessa &r)
{
    const Cedente &c = cedente();
    const QString beneficiario = MontarCodigoBeneficiario();
    Valores v = valoresDoHeader240(numeroRemessa, r);
    v.insert({
        {QStringLiteral("agencia"), digitos(c.Agencia())},
        {QStringLiteral("digito_agencia"), c.AgenciaDigito},
        {QStringLiteral("codigo_beneficiario"), beneficiario},
        {QStringLiteral("codigo_beneficiario_lote"), beneficiario.size() == 6 ? beneficiario : QString()},
        {QStringLiteral("ambiente"), componente().Homologacao ? QStringLiteral("REMESSA-TESTE") : QStringLiteral("REMESSA-PRODUCAO")},
    });
    r.adicionarHeaders240(v);
}

void Caixa::GerarRegistroTransacao240(Titulo &t, Remessa &r)
{
    const Cedente &c = cedente();
    const Sacado &s = t.sacado;
    // Computed first because it throws for a wallet other than RG or SR, before any segment has
    // been added.
    const QString modalidade = MontarModalidadeCarteira(t);
    const QString emissao = codigoDeEmissao(t, QStringLiteral("20"), QStringLiteral("11"), QStringLiteral("41"), QStringLiteral("50"));
    // Two protest tests live side by side. This one needs a positive number of days and drives the
    // protest code and its days; protestoDepois compares the dates and is used for the write-off
    // code only.
    const bool protesto = t.DataProtesto().isValid() && t.DiasDeProtesto() > 0;
    const bool baixa = t.DataBaixa.isValid() && t.DataBaixa > t.Vencimento();
    const bool protestoDepois = t.DataProtesto().isValid() && t.DataProtesto() > t.Vencimento();
    const bool multa = t.PercentualMulta > 0;
    const bool desconto = t.ValorDesconto > Currency();
    // The third to the seventh line go here, 40 characters each and 200 at most. The first two
    // have their own entries, "mensagem1" and "mensagem2".
    QString mensagensS;
    for (int i = 2; i < std::min<qsizetype>(t.Mensagem.size(), 7); ++i)
        mensagensS += brancos(t.Mensagem.at(i), 40);
    // The name decides whether there is a guarantor: without one the type is "0", even if a
    // document was filled in. With a name, any person that is not a legal entity is sent as "1".
    QString tipoAvalista = QStringLiteral("0");
    if (!s.Avalista.NomeAvalista.isEmpty())
        tipoAvalista = s.Avalista.pessoa == Pessoa::pJuridica ? QStringLiteral("2") : QStringLiteral("1");
    Valores v = valoresDoTitulo(t);
    // A blank own number must stay blank, since building it would send fifteen zeros as if they
    // were a number. When present it goes without its modality, which has its own entry. The
    // write-off code is 2 only when a protest falls after the due date and no write-off does; a
    // write-off later than the due date gives 1 with its days.
    v.insert({
        {QStringLiteral("agencia"), digitos(c.Agencia())},
        {QStringLiteral("digito_agencia"), c.AgenciaDigito},
        {QStringLiteral("codigo_beneficiario"), MontarCodigoBeneficiario()},
        {QStringLiteral("modalidade"), modalidade},
        {QStringLiteral("nosso_numero"), t.NossoNumero().trimmed().isEmpty() ? QString() : MontarNossoNumeroCompleto(t).mid(2)},
        {QStringLiteral("emissao"), emissao},
        {QStringLiteral("especie"), BankRules::DefineEspecieDoc(t)},
        {QStringLiteral("aceite"), DefineAceite(t)},
        {QStringLiteral("codigo_mora"), !t.CodigoMora().isEmpty() ? t.CodigoMora().left(1)
                                        : t.ValorMoraJuros > 0   ? QStringLiteral("1")
                                                                 : QStringLiteral("3")},
        {QStringLiteral("data_mora"), DefineDataMoraJuros(t)},
        {QStringLiteral("valor_mora"), t.ValorMoraJuros > 0 ? t.ValorMoraJuros : 0.0},
        {QStringLiteral("codigo_desconto"), DefineCodigoDesconto(t)},
        {QStringLiteral("data_desconto"), desconto && t.DataDesconto.isValid() ? t.DataDesconto : QDate()},
        {QStringLiteral("valor_desconto"), QVariant::fromValue(desconto ? t.ValorDesconto : Currency())},
        {QStringLiteral("seu_numero"), t.SeuNumero.isEmpty() ? t.NumeroDocumento : t.SeuNumero},
        {QStringLiteral("codigo_protesto"), protesto ? 1 : 3},
        {QStringLiteral("dias_protesto"), protesto ? t.DiasDeProtesto() : 0},
        {QStringLiteral("codigo_baixa"), !protestoDepois || baixa ? 1 : 2},
        {QStringLiteral("dias_baixa"), baixa ? t.Vencimento().daysTo(t.DataBaixa) : 0},
        {QStringLiteral("tipo_inscricao_sacado"), s.pessoa == Pessoa::pJuridica ? 2 : 1},
        {QStringLiteral("tipo_inscricao_avalista"), tipoAvalista},
        {QStringLiteral("cnpj_avalista"), digitos(s.Avalista.CNPJCPF)},
        {QStringLiteral("nome_avalista"), s.Avalista.NomeAvalista},
        {QStringLiteral("banco_correspondente"), perfil().LayoutVersaoArquivo == 50 ? QString() : QStringLiteral("000")},
        {QStringLiteral("codigo_multa"), multa ? (t.MultaValorFixo ? 1 : 2) : 0},
        {QStringLiteral("data_multa"), DefineDataMulta(t)},
        {QStringLiteral("percentual_multa"), multa ? t.PercentualMulta : 0.0},
        {QStringLiteral("mensagem1"), t.Mensagem.value(0)},
        {QStringLiteral("mensagem2"), t.Mensagem.value(1)},
        {QStringLiteral("email_sacado"), s.Email},
        {QStringLiteral("tipo_impressao"), t.Verso ? 2 : 3},
        {QStringLiteral("mensagens_s"), mensagensS},
    });
    inserirSacado(v, s, endereco(s), digitos(s.CEP));
    // Unlike P, Q and R, the S segment depends on the title having messages; a single line is
    // enough to add it.
    QStringList segmentos{QStringLiteral("p"), QStringLiteral("q"), QStringLiteral("r")};
    if (!t.Mensagem.isEmpty())
        segmentos.append(QStringLiteral("s"));
    r.adicionarSegmentos(segmentos, v, t);
}

// The header takes the last four characters of the agency. The version "007" is written only for
// seven-digit beneficiaries and is left empty for six-digit ones, so it always agrees with the
// code beside it.
void Caixa::GerarRegistroHeader400(int numeroRemessa, Remessa &r)
{
    const Cedente &c = cedente();
    const Valores v{
        {QStringLiteral("agencia"), c.Agencia().right(4)},
        {QStringLiteral("codigo_beneficiario"), MontarCodigoBeneficiario()},
        {QStringLiteral("nome_cedente"), c.Nome},
        {QStringLiteral("data_arquivo"), r.agora().date()},
        {QStringLiteral("versao_beneficiario"), beneficiarioDeSeteDigitos() ? QStringLiteral("007") : QString()},
        {QStringLiteral("numero_remessa"), numeroRemessa},
    };
    r.adicionar(r.montar(QStringLiteral("header"), v, nullptr), QStringLiteral("header"));
}

// Adds one detail and, when the title has messages, a second record built from the same map of
// values. It also overwrites Instrucao1 and Instrucao2 on the title it receives, while Instrucao3
// is sent as typed.
void Caixa::GerarRegistroTransacao400(Titulo &t, Remessa &r)
{
    const Cedente &c = cedente();
    const Sacado &s = t.sacado;
    const QString modalidade = MontarModalidadeCarteira(t);
    QString emissao;
    if (c.responEmissao == ResponEmissao::tbCliEmite)
        emissao = QStringLiteral("20");
    else if (c.responEmissao == ResponEmissao::tbBancoEmite)
        emissao = QStringLiteral("11");
    else
        // Only the beneficiary's and the bank's own issue have codes in this layout.
        throw Error(QStringLiteral("A Caixa não tem, no CNAB 400, código de emissão para esse responsável pela emissão "
                                   "do %1; use \"cliente emite\" ou \"banco emite\".")
                        .arg(t.identificacao()));
    const QString beneficiario = MontarCodigoBeneficiario();
    // Modality "11", RG not sent by the beneficiary, goes out with an empty own number. The other
    // three send the fifteen digits without the modality.
    const QString nossoNumero = modalidade == u"11" ? QString() : MontarNossoNumeroCompleto(t).mid(2);
    const QDate dataMora = DefineDataMoraJuros(t);
    const QString textoMora = dataMora.isValid() ? dataMora.toString(QStringLiteral("ddMMyy")) : QStringLiteral("000000");
    // Without a fine the date is zeros and the amount 0. With one, the date falls back from the
    // fine's own to the mora date, and to zeros when that is missing too. A fine of 2 percent on
    // 150.00 is sent as 3.00.
    const bool multa = t.PercentualMulta > 0;
    const QString dataMulta = !multa ? QStringLiteral("000000")
                              : t.DataMulta.isValid() ? t.DataMulta.toString(QStringLiteral("ddMMyy"))
                                                      : textoMora;
    // A fixed fine is the amount itself; otherwise it is a percentage of the title.
    const double valorMulta = !multa ? 0.0
                              : t.MultaValorFixo ? t.PercentualMulta
                                                 : t.PercentualMulta / 100.0 * t.ValorDocumento().toDouble();
    // "01" is paired with a protest after the due date and "02" with every other case, whatever
    // was typed on the title. The same date test chooses the number of days further down, so the
    // two must change together.
    t.Instrucao1 = t.DataProtesto().isValid() && t.DataProtesto() > t.Vencimento() ? QStringLiteral("01") : QStringLiteral("02");
    t.Instrucao2 = QStringLiteral("00");
    const bool desconto = t.ValorDesconto > Currency();
    // "0" means no discount. Once there is an amount, a kind without its own case falls to "1".
    QString codigoDesconto = QStringLiteral("0");
    if (desconto) {
        switch (t.tipoDesconto) {
        case TipoDesconto::tdPercentualAteDataInformada: codigoDesconto = QStringLiteral("2"); break;
        case TipoDesconto::tdValorAntecipacaoDiaCorrido: codigoDesconto = QStringLiteral("3"); break;
        case TipoDesconto::tdValorAntecipacaoDiaUtil: codigoDesconto = QStringLiteral("4"); break;
        case TipoDesconto::tdPercentualSobreValorNominalDiaCorrido: codigoDesconto = QStringLiteral("5"); break;
        case TipoDesconto::tdPercentualSobreValorNominalDiaUtil: codigoDesconto = QStringLiteral("6"); break;
        default: codigoDesconto = QStringLiteral("1");
        }
    }
    // A discount with no date, or with one up to and including 1 January 2000, sends "777777"
    // instead of a date; zeros are kept for titles without a discount.
    const QString dataDesconto = !desconto ? QStringLiteral("000000")
                                 : t.DataDesconto.isValid() && t.DataDesconto > QDate(2000, 1, 1)
                                     ? t.DataDesconto.toString(QStringLiteral("ddMMyy"))
                                     : QStringLiteral("777777");
    // The bank's codes: 1 a daily amount, 3 a monthly rate, 5 none or any other
    // kind; the kind of mora decides also when no code was typed.
    QString codigoMora = QStringLiteral("5");
    // The code follows the kind of mora alone. Mora of 0 stays at "5" even if the title is marked
    // as a daily amount.
    if (t.ValorMoraJuros > 0)
        codigoMora = t.CodigoMoraJuros == CodigoJuros::cjValorDia     ? QStringLiteral("1")
                     : t.CodigoMoraJuros == CodigoJuros::cjTaxaMensal ? QStringLiteral("3")
                                                                      : QStringLiteral("5");
    // Built once and shared by later calls. The lookup is exact, so "dm" is not found, and a kind
    // outside the table is sent as "00".
    static const QHash<QString, QString> especies{{QStringLiteral("DM"), QStringLiteral("01")},
                                                  {QStringLiteral("NP"), QStringLiteral("02")},
                                                  {QStringLiteral("DS"), QStringLiteral("03")},
                                                  {QStringLiteral("NS"), QStringLiteral("05")},
                                                  {QStringLiteral("LC"), QStringLiteral("06")},
                                                  {QStringLiteral("OU"), QStringLiteral("09")}};
    // A protest takes precedence over a write-off, and 99 stands when neither falls after the due
    // date. Due on the 10th with protest on the 15th gives 5, even if a write-off is set for the
    // 30th. The strict comparisons keep a computed value at 1 or more.
    int dias = 99;
    if (t.DataProtesto().isValid() && t.DataProtesto() > t.Vencimento())
        dias = int(t.Vencimento().daysTo(t.DataProtesto()));
    else if (t.DataBaixa.isValid() && t.DataBaixa > t.Vencimento())
        dias = int(t.Vencimento().daysTo(t.DataBaixa));
    const QString tipoInscricao = c.TipoInscricao == Pessoa::pFisica ? QStringLiteral("01") : QStringLiteral("02");
    // The last four digits of the agency precede a six-digit beneficiary, while a seven-digit one
    // is preceded by "000". Both fill ten positions.
    const QString agencia4 = digitos(c.Agencia()).right(4);
    Valores v = valoresDoTitulo(t);
    v.insert({
        {QStringLiteral("tipo_inscricao"), tipoInscricao},
        {QStringLiteral("cnpj"), digitos(c.CNPJCPF())},
        {QStringLiteral("beneficiario"), beneficiario.size() == 7 ? QStringLiteral("000") + beneficiario : agencia4 + beneficiario},
        {QStringLiteral("emissao"), emissao},
        {QStringLiteral("seu_numero"), t.SeuNumero},
        {QStringLiteral("modalidade"), modalidade},
        {QStringLiteral("nosso_numero"), nossoNumero},
        {QStringLiteral("codigo_mora"), codigoMora},
        {QStringLiteral("data_mora"), dataMora},
        {QStringLiteral("codigo_desconto"), codigoDesconto},
        {QStringLiteral("movimento"), codigoMovimento400(t.OcorrenciaOriginal.Tipo)},
        {QStringLiteral("especie"), especies.value(t.EspecieDoc, QStringLiteral("00"))},
        {QStringLiteral("aceite"), DefineAceite(t)},
        {QStringLiteral("instrucao1"), t.Instrucao1},
        {QStringLiteral("instrucao2"), t.Instrucao2},
        {QStringLiteral("valor_mora"), t.ValorMoraJuros > 0 ? t.ValorMoraJuros : 0.0},
        {QStringLiteral("data_desconto"), dataDesconto},
        {QStringLiteral("tipo_inscricao_sacado"), s.pessoa == Pessoa::pFisica ? QStringLiteral("01") : QStringLiteral("02")},
        {QStringLiteral("cnpj_sacado"), digitos(s.CNPJCPF)},
        {QStringLiteral("nome_sacado"), s.NomeSacado},
        {QStringLiteral("endereco_sacado"), s.Logradouro.trimmed() + u", "_s + s.Numero.trimmed() + u' ' + s.Complemento.trimmed()},
        {QStringLiteral("bairro_sacado"), s.Bairro},
        {QStringLiteral("cep_sacado"), digitos(s.CEP)},
        {QStringLiteral("cidade_sacado"), s.Cidade.trimmed()},
        {QStringLiteral("uf_sacado"), s.UF},
        {QStringLiteral("data_multa"), dataMulta},
        {QStringLiteral("valor_multa"), valorMulta},
        {QStringLiteral("nome_avalista"), s.Avalista.NomeAvalista},
        {QStringLiteral("instrucao3"), zeros(t.Instrucao3.trimmed(), 2)},
        {QStringLiteral("dias"), dias},
        {QStringLiteral("sequencia"), r.proximaSequencia()},
    });
    r.adicionarDetalhe(r.montar(QStringLiteral("detalhe1"), v, &t), t);
    if (t.Mensagem.isEmpty())
        return;
    // The record takes six lines of 40 characters, 240 in all. Missing lines are filled with
    // blanks so that the length holds, and a seventh line is not sent.
    QString mensagens;
    for (int i = 0; i < 6; ++i)
        mensagens += brancos(t.Mensagem.value(i), 40);
    // The map still holds the detail's values, and the message record reuses them. Its sequence
    // has to be asked for again after the detail was added, or both records would carry the same
    // number.
    v.insert(QStringLiteral("agencia4"), agencia4);
    v.insert(QStringLiteral("codigo_beneficiario"), beneficiario);
    v.insert(QStringLiteral("mensagens"), mensagens);
    v.insert(QStringLiteral("sequencia"), r.proximaSequencia());
    r.adicionarDetalhe(r.montar(QStringLiteral("mensagem"), v, &t), t);
}

} // namespace vx::boleto
