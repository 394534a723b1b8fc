/*
 * Builds Santander's own number, barcode free field and remittance records for CNAB 240 and CNAB
 * 400. The layout set on the component changes much of it: the base of the check digit, the
 * species table and the way protest instructions are written. For each title,
 * InstrucaoProtestoBaixa first settles the title's instructions, and then one map of values is
 * filled that serves all the records or segments of that title. The type of the beneficiary's PIX
 * key decides whether a PIX record goes along. Sequence numbers and totals come from the Remessa.
 */
#include "boleto/banks/Santander.h"

#include "boleto/banks/Comuns.h"
#include "boleto/engine/Boleto.h"
#include "boleto/engine/Remessa.h"
#include "core/util/Error.h"

#include <cmath>

namespace vx::boleto {

using namespace Texto;

namespace {

const QDate InicioDasDatas(2000, 1, 1);

// Turns an invalid date, or one before 1 January 2000, into a null QDate, so that the CNAB 400
// discount and rebate dates count as not given. 31/12/1999 is dropped, while 01/01/2000 is kept.
QDate desde2000(const QDate &d)
{
    return d.isValid() && d >= InicioDasDatas ? d : QDate();
}

bool c240(const BankRules &b)
{
    return b.componente().layoutRemessa == LayoutRemessa::c240;
}

} // namespace

// Compares by number, so "5" and "005" both become "101". A wallet that is already in the
// three-digit form, such as "101", matches no case and comes back unchanged.
QString Santander::carteiraDoCodigo(const QString &carteira)
{
    switch (comoNumero(carteira).toInt()) {
    case 4: return QStringLiteral("102");
    case 5: return QStringLiteral("101");
    case 6: return QStringLiteral("201");
    default: return carteira;
    }
}

QString Santander::MontarBaseDigitoNossoNumero(const Titulo &t) const
{
    if (c240(*this))
        return t.NossoNumero();
    // CNAB 400 sends just the last seven digits of the own number, so the base is cut the same
    // way: "000012345678" gives "2345678". The detail record cuts its number with the same
    // right(7); change both together, or the digit would no longer belong to the number sent.
    return zeros(t.NossoNumero().right(7), 7);
}

QString Santander::MontarCampoNossoNumero(const Titulo &t) const
{
    // Twelve digits, then a space and the check digit, except under "V1", where the number stands
    // alone. The free field is built from this text, so a change of format here reaches the
    // barcode too.
    const QString numero = zeros(t.NossoNumero(), 12);
    if (componente().VersaoDF == u"V1")
        return numero;
    return numero + u' ' + CalcularDigitoVerificador(t);
}

QString Santander::MontarCampoCarteira(const Titulo &t) const
{
    return carteiraDoCodigo(t.Carteira());
}

QString Santander::DefineCampoLivreCodigoBarras(const Titulo &t) const
{
    const Cedente &c = cedente();
    // The parts add up to the 25 positions of a barcode free field: 1 + 7 + 13 + 1 + 3. The 13 are
    // the twelve digits of the own number plus its check digit; digitos() removes the space that
    // the printed form puts between them.
    return QStringLiteral("9") + zeros(c.CodigoCedente.trimmed(), 7) + zeros(digitos(MontarCampoNossoNumero(t)), 13)
           + QStringLiteral("0") + zeros(c.Modalidade.trimmed(), 3);
}

// Two positions, as CNAB 400 takes them. The CNAB 240 record keeps only the second character, so
// "01" goes out as "1" and "99" as "9"; a new code must still make sense when cut that way.
QString Santander::DefineTipoInscricaoSacado(const Titulo &t) const
{
    switch (t.sacado.pessoa) {
    case Pessoa::pFisica: return QStringLiteral("01");
    case Pessoa::pJuridica: return QStringLiteral("02");
    case Pessoa::pOutras: return QStringLiteral("99");
    default: return QStringLiteral("00");
    }
}

// The same abbreviation has a different code in each layout: "DS" is "04" in CNAB 240 and "06" in
// CNAB 400. The match is case-sensitive. CNAB 240 refuses what it does not know, while CNAB 400
// passes it on as typed, so that a ready code can be given.
QString Santander::DefineEspecieDoc(const Titulo &t) const
{
    struct Especie
    {
        const char *sigla, *codigo;
    };
    const QString sigla = t.EspecieDoc.trimmed();
    if (c240(*this)) {
        static const Especie tabela[] = {{"DM", "02"}, {"DS", "04"}, {"NP", "12"},  {"NR", "13"},  {"RC", "17"},
                                         {"AP", "20"}, {"BCC", "31"}, {"BDP", "32"}, {"BDA", "33"}, {"CH", "97"},
                                         {"ND", "98"}};
        for (const Especie &e : tabela)
            if (sigla == QLatin1String(e.sigla))
                return QLatin1String(e.codigo);
        static const QStringList codigos{QStringLiteral("02"), QStringLiteral("04"), QStringLiteral("12"),
                                         QStringLiteral("13"), QStringLiteral("17"), QStringLiteral("20"),
                                         QStringLiteral("97"), QStringLiteral("98")};
        // A ready code is compared as typed, without the trimming the abbreviation gets.
        if (codigos.contains(t.EspecieDoc))
            return t.EspecieDoc;
        throw Error(QStringLiteral("Espécie de documento informada incorretamente!"));
    }
    static const Especie tabela[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"},  {"RC", "05"},
                                     {"DS", "06"}, {"LC", "07"}, {"BDP", "08"}, {"BCC", "19"}};
    for (const Especie &e : tabela)
        if (sigla == QLatin1String(e.sigla))
            return QLatin1String(e.codigo);
    return t.EspecieDoc;
}

QString Santander::DefineCaracteristicaTitulo(const Titulo &t) const
{
    switch (t.caracTitulo) {
    case CaracTitulo::tcVinculada:
    case CaracTitulo::tcDireta:
    case CaracTitulo::tcSimplesZizComReg: return QStringLiteral("5");
    case CaracTitulo::tcCaucionada: return QStringLiteral("3");
    case CaracTitulo::tcDescontada: return QStringLiteral("4");
    case CaracTitulo::tcCaucionadaZizComReg: return QStringLiteral("6");
    default: return QStringLiteral("1");
    }
}

QString Santander::DefineCodigoProtesto(const Titulo &t) const
{
    return t.TipoDiasProtesto() == TipoDiasIntrucao::diUteis ? QStringLiteral("2") : QStringLiteral("1");
}

// Works out the protest field and also changes the title's Instrucao1 and Instrucao2, although the
// method is const. Callers therefore have to run it before they read those two. CNAB 400 gets two
// digits of days; CNAB 240 gets four characters: protest code, two digits of days and write-off
// code.
QString Santander::InstrucaoProtestoBaixa(Titulo &t) const
{
    if (!c240(*this)) {
        if (!t.DataProtesto().isValid() || t.DataProtesto() <= t.Vencimento())
            return QStringLiteral("00");
        const QString dias = zeros(QString::number(t.Vencimento().daysTo(t.DataProtesto())), 2);
        // The days go with instruction "06", so one of the two instructions must hold it. If
        // neither does, it takes the first when that is empty, and otherwise replaces the second.
        // Due on 10 March with protest on 15 March returns "05".
        if (t.Instrucao1.trimmed() != u"06" && t.Instrucao2.trimmed() != u"06") {
            if (t.Instrucao1.trimmed().isEmpty())
                t.Instrucao1 = QStringLiteral("06");
            else
                t.Instrucao2 = QStringLiteral("06");
        }
        return dias;
    }
    t.Instrucao1 = t.Instrucao1.trimmed();
    t.Instrucao2 = t.Instrucao2.trimmed();
    QString dias = QStringLiteral("00");
    if (t.DataProtesto().isValid() && t.DiasDeProtesto() > 0) {
        static const QStringList validos{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                         QStringLiteral("9")};
        // An accepted code already on the title is kept; any other text, or none, is replaced by
        // the code for business or calendar days.
        if (!validos.contains(t.Instrucao1))
            t.Instrucao1 = DefineCodigoProtesto(t);
        dias = zeros(QString::number(t.DiasDeProtesto()), 2);
    } else {
        // Without a protest date or days the code is forced to "0", whatever the title held, so
        // code and days both say that there is no protest.
        t.Instrucao1 = QStringLiteral("0");
    }
    // An empty second instruction counts as "2". With five calendar days of protest and both
    // instructions empty, the result is "1" + "05" + "2", or "1052"; without protest it is "0002".
    if (t.Instrucao2.isEmpty())
        t.Instrucao2 = QStringLiteral("2");
    if (t.Instrucao2 != u"1" && t.Instrucao2 != u"2" && t.Instrucao2 != u"3")
        throw Error(QStringLiteral("Código de Baixa/Devolução informado incorretamente!"));
    return t.Instrucao1 + dias + t.Instrucao2;
}

// An empty result means that there is no usable key type. Both layouts test for it to leave out
// the PIX segment or record, so a default code here would add one to every title.
QString Santander::codigoTipoChavePix() const
{
    switch (cedente().PIX.TipoChavePIX) {
    case PIXTipoChave::tchCPF: return QStringLiteral("1");
    case PIXTipoChave::tchCNPJ: return QStringLiteral("2");
    case PIXTipoChave::tchCelular: return QStringLiteral("3");
    case PIXTipoChave::tchEmail: return QStringLiteral("4");
    case PIXTipoChave::tchAleatoria: return QStringLiteral("5");
    default: return {};
    }
}

void Santander::GerarRegistroHeader240(int numeroRemessa, Remessa &r)
{
    const Cedente &c = cedente();
    Valores v = valoresDoHeader240(numeroRemessa, r);
    v.insert({
        {QStringLiteral("codigo_transmissao"), c.CodigoTransmissao},
        {QStringLiteral("nome_banco"), Nome()},
    });
    r.adicionarHeaders240(v);
}

void Santander::GerarRegistroTransacao240(Titulo &t, Remessa &r)
{
    const Cedente &c = cedente();
    const Sacado &s = t.sacado;
    const QString movimento = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
    // Branch and digit are joined into five characters and split again below: "1234" and "5" give
    // "12345", sent as "1234" and "5".
    const QString agencia = zeros(digitos(c.Agencia()) + c.AgenciaDigito, 5);
    const QString conta = digitos(c.Conta()).right(9) + digitos(c.ContaDigito);
    const QString especie = DefineEspecieDoc(t);

    QString codigoMora = DefineCodigoMoraJuros(t);
    QDate dataMora = DefineDataMoraJuros(t);
    // A mora that rounds to nothing at the bank's decimals is no mora.
    if (std::nearbyint(t.ValorMoraJuros * std::pow(10.0, perfil().CasasDecimaisMoraJuros)) <= 0) {
        codigoMora = QStringLiteral("3");
        dataMora = QDate();
    }
    // Code "2" goes through the formatter for the bank's mora decimals; the other codes send whole
    // cents, so 1.25 becomes "125". The code must be final by now, which is why the test above
    // comes first.
    const QString valorMora = codigoMora == u"2" ? FormatarMoraJurosRemessa(15, t)
                                                 : QString::number(qint64(std::nearbyint(t.ValorMoraJuros * 100)));
    // Run before the values are gathered, since it may rewrite the title's instructions.
    const QString protestoBaixa = InstrucaoProtestoBaixa(t);
    const bool baixa = t.DataBaixa.isValid() && t.DataBaixa > t.Vencimento();
    const bool multa = t.PercentualMulta > 0;
    const QString tipoChave = codigoTipoChavePix();

    QString mensagensS;
    // The first two messages have fields of their own, so this text starts at the third and stops
    // after the seventh: at most five lines of 40 characters, 200 in all. With two messages or
    // fewer the loop does not run and the text stays empty.
    for (int i = 2; i < std::min<qsizetype>(t.Mensagem.size(), 7); ++i)
        mensagensS += brancos(t.Mensagem.at(i), 40);
    // Serves the second and third discounts, giving the date or the value as querData asks. A
    // discount that is not granted yields a null date and zero, even if the title still holds old
    // figures, and a negative value is sent as zero.
    auto desconto = [](TipoDesconto tipo, const QDate &data, Currency valor, bool querData) {
        const bool concede = tipo != TipoDesconto::tdNaoConcederDesconto;
        return querData ? QVariant(concede ? data : QDate())
                        : QVariant::fromValue(concede && valor > Currency() ? valor : Currency());
    };
    Valores v = valoresDoTitulo(t);
    inserirSacadoAparadoCepEmDuasPartes(v, s, s.Logradouro + u' ' + s.Numero + u' ' + s.Complemento, digitos(s.CEP));
    v.insert({
        {QStringLiteral("agencia"), agencia.left(4)},
        {QStringLiteral("digito_agencia"), agencia.mid(4, 1)},
        {QStringLiteral("conta"), conta.left(9)},
        {QStringLiteral("digito_conta"), conta.mid(9, 1)},
        {QStringLiteral("nosso_numero"), t.NossoNumero() + CalcularDigitoVerificador(t)},
        {QStringLiteral("caracteristica"), DefineCaracteristicaTitulo(t)},
        {QStringLiteral("carteira_registrada"), c.tipoCarteira == TipoCarteira::tctRegistrada ? 1 : 2},
        {QStringLiteral("tipo_documento"), DefineTipoDocumento()},
        {QStringLiteral("vencimento"), especie == u"31" ? QDate() : t.Vencimento()},
        {QStringLiteral("especie"), especie},
        {QStringLiteral("aceite"), DefineAceite(t)},
        {QStringLiteral("codigo_mora"), codigoMora},
        {QStringLiteral("data_mora"), dataMora},
        {QStringLiteral("valor_mora"), valorMora},
        {QStringLiteral("codigo_desconto"), DefineCodigoDesconto(t)},
        {QStringLiteral("data_desconto"), DefineDataDesconto(t)},
        {QStringLiteral("seu_numero"), t.SeuNumero},
        {QStringLiteral("protesto_baixa"), protestoBaixa},
        {QStringLiteral("dias_baixa"), baixa ? t.Vencimento().daysTo(t.DataBaixa) : 0},
        {QStringLiteral("tipo_inscricao_sacado"), DefineTipoInscricaoSacado(t).mid(1, 1)},
        {QStringLiteral("tipo_inscricao_avalista"), DefineTipoInscricaoAvalista(t)},
        // Digits only: punctuation in a numeric field would move the record.
        {QStringLiteral("cnpj_avalista"), digitos(s.Avalista.CNPJCPF)},
        {QStringLiteral("nome_avalista"), s.Avalista.NomeAvalista},
        {QStringLiteral("codigo_desconto2"), TipoDescontoToString(t.TipoDesconto2)},
        {QStringLiteral("data_desconto2"), desconto(t.TipoDesconto2, t.DataDesconto2, t.ValorDesconto2, true)},
        {QStringLiteral("valor_desconto2"), desconto(t.TipoDesconto2, t.DataDesconto2, t.ValorDesconto2, false)},
        {QStringLiteral("codigo_desconto3"), TipoDescontoToString(t.TipoDesconto3)},
        {QStringLiteral("data_desconto3"), desconto(t.TipoDesconto3, t.DataDesconto3, t.ValorDesconto3, true)},
        {QStringLiteral("valor_desconto3"), desconto(t.TipoDesconto3, t.DataDesconto3, t.ValorDesconto3, false)},
        {QStringLiteral("codigo_multa"), t.MultaValorFixo ? 1 : 2},
        {QStringLiteral("data_multa"), t.DataMulta},
        {QStringLiteral("percentual_multa"), t.PercentualMulta},
        {QStringLiteral("mensagem1"), t.Mensagem.value(0)},
        {QStringLiteral("mensagem2"), t.Mensagem.value(1)},
        {QStringLiteral("tipo_chave_pix"), tipoChave},
        {QStringLiteral("chave_pix"), c.PIX.Chave},
        {QStringLiteral("txid"), t.QrCode.txId},
        {QStringLiteral("mensagens_s"), mensagensS},
    });
    // Segment P goes with each movement; the others go only with an entry, movement "01". R needs
    // a fine and Y a PIX key type, so an entry with a fine and no key has P, Q, R and S. The list
    // order is the order handed to the Remessa.
    QStringList segmentos{QStringLiteral("p")};
    if (movimento == u"01") {
        segmentos.append(QStringLiteral("q"));
        if (multa)
            segmentos.append(QStringLiteral("r"));
        if (!tipoChave.isEmpty())
            segmentos.append(QStringLiteral("y"));
        segmentos.append(QStringLiteral("s"));
    }
    // Numbered on through the lot: titles with and without a fine or a key
    // may share a file.
    r.adicionarSegmentos(segmentos, v, t);
}

// The file number is ignored, since no value of this header carries it.
void Santander::GerarRegistroHeader400(int, Remessa &r)
{
    const Cedente &c = cedente();
    const Valores v{
        {QStringLiteral("codigo_transmissao"), c.CodigoTransmissao},
        {QStringLiteral("nome_cedente"), c.Nome},
        {QStringLiteral("banco"), Numero()},
        {QStringLiteral("data_arquivo"), r.agora().date()},
        {QStringLiteral("sequencia"), r.proximaSequencia()},
    };
    r.adicionar(r.montar(QStringLiteral("header"), v, nullptr), QStringLiteral("header"));
}

void Santander::GerarRegistroTransacao400(Titulo &t, Remessa &r)
{
    const Cedente &c = cedente();
    const Sacado &s = t.sacado;
    const QString carteira = t.Carteira();
    int codigoCarteira = 0;
    // The wallet may be given in its three-digit form or as the zero-filled code, so both
    // spellings are tested. "101" and "005" give 1 when the bank issues the slip and 5 otherwise.
    // An unlisted wallet gives its first digit, and one that is empty or starts with another
    // character gives 0.
    const bool carteira101 = carteira == u"101" || carteira == u"005";
    if (carteira101 && c.responEmissao == ResponEmissao::tbBancoEmite)
        codigoCarteira = 1;
    else if (carteira101)
        codigoCarteira = 5;
    else if (carteira == u"201" || carteira == u"006")
        codigoCarteira = 6;
    else if (carteira == u"102" || carteira == u"004")
        codigoCarteira = 4;
    else if (!carteira.isEmpty() && carteira.at(0).isDigit())
        codigoCarteira = carteira.at(0).digitValue();

    QString tipoPagamento;
    switch (t.tipoPagamento) {
    case TipoPagamento::tpAceita_Qualquer_Valor: tipoPagamento = QStringLiteral("01"); break;
    case TipoPagamento::tpAceita_Valores_entre_Minimo_Maximo: tipoPagamento = QStringLiteral("02"); break;
    case TipoPagamento::tpNao_Aceita_Valor_Divergente: tipoPagamento = QStringLiteral("03"); break;
    // This type has no code here and leaves the text empty. That matters only with a PIX key, and
    // the check below then stops the title before any of its records is added.
    case TipoPagamento::tpSomente_Valor_Minimo: break;
    }
    const QString tipoChave = codigoTipoChavePix();
    if (!tipoChave.isEmpty() && tipoPagamento.isEmpty())
        throw Error(QStringLiteral("O Santander não tem código de tipo de pagamento para \"somente o valor mínimo\" "
                                   "no registro PIX do %1; escolha outro tipo de pagamento.")
                        .arg(t.identificacao()));

    // Must come before the map is filled: it may write "06" into Instrucao1 or Instrucao2, which
    // are read further down. Called later, the record would carry the days without their
    // instruction.
    const QString diasProtesto = InstrucaoProtestoBaixa(t);
    const QString conta = c.Conta();
    Valores v = valoresDoTitulo(t);
    v.insert({
        {QStringLiteral("tipo_inscricao"), c.TipoInscricao == Pessoa::pJuridica ? QStringLiteral("02") : QStringLiteral("01")},
        {QStringLiteral("cnpj"), digitos(c.CNPJCPF())},
        {QStringLiteral("codigo_transmissao"), c.CodigoTransmissao.trimmed()},
        {QStringLiteral("seu_numero"), t.SeuNumero},
        {QStringLiteral("nosso_numero"), t.NossoNumero().right(7)},
        {QStringLiteral("nosso_numero_digito"), CalcularDigitoVerificador(t)},
        {QStringLiteral("data_abatimento"), desde2000(t.DataAbatimento)},
        {QStringLiteral("codigo_multa"), t.PercentualMulta > 0 ? 4 : 0},
        {QStringLiteral("percentual_multa"), QString::number(qint64(std::nearbyint(t.PercentualMulta * 100)))},
        {QStringLiteral("data_multa"), t.DataMulta},
        {QStringLiteral("codigo_carteira"), codigoCarteira},
        {QStringLiteral("agencia"), codigoCarteira == 5 ? zeros(digitos(c.Agencia()) + c.AgenciaDigito, 5) : QString()},
        {QStringLiteral("especie"), DefineEspecieDoc(t)},
        {QStringLiteral("instrucao1"), zeros(t.Instrucao1.trimmed(), 2)},
        {QStringLiteral("instrucao2"), zeros(t.Instrucao2.trimmed(), 2)},
        {QStringLiteral("valor_mora"), t.ValorMoraJuros},
        {QStringLiteral("data_desconto"), desde2000(t.DataDesconto)},
        {QStringLiteral("tipo_inscricao_sacado"), DefineTipoInscricaoSacado(t)},
        {QStringLiteral("final_conta"), conta.right(1)},
        {QStringLiteral("conta_digito"), c.ContaDigito.left(1)},
        {QStringLiteral("dias_protesto"), diasProtesto},
        {QStringLiteral("tipo_pagamento"), tipoPagamento},
        {QStringLiteral("quantidade_parcelas"), t.QtdeParcelas},
        {QStringLiteral("tipo_chave_pix"), tipoChave},
        {QStringLiteral("chave_pix"), c.PIX.Chave},
        {QStringLiteral("txid"), t.QrCode.txId},
    });
    inserirSacado(v, s, s.Logradouro + u' ' + s.Numero, digitos(s.CEP));
    // All records of the title share one map, so the sequence is asked for anew before each is
    // built; otherwise the PIX and message lines would repeat the number of the first.
    auto adicionar = [&](const QString &registro) {
        v.insert(QStringLiteral("sequencia"), r.proximaSequencia());
        r.adicionarDetalhe(r.montar(registro, v, &t), t);
    };
    adicionar(QStringLiteral("detalhe1"));
    if (!tipoChave.isEmpty())
        adicionar(QStringLiteral("pix"));
    // Lines 1 to 3 always (blank without messages), 4 to 6 when any has text;
    // a seventh line has no place in the records.
    for (int primeira : {0, 3}) {
        bool algum = false;
        for (int i = 0; i < 3; ++i) {
            const QString linha = semAcentos(t.Mensagem.value(primeira + i));
            algum = algum || !linha.trimmed().isEmpty();
            v.insert(QStringLiteral("mensagem%1").arg(i + 1), linha);
        }
        if (primeira == 0 || algum)
            adicionar(QStringLiteral("mensagem"));
    }
}

void Santander::GerarRegistroTrailler400(Remessa &r)
{
    // The count the frame keeps: reading the last line's number back would
    // go wrong on any line that does not end in one.
    const Valores v{
        {QStringLiteral("registros"), r.proximaSequencia()},
        {QStringLiteral("valor_titulos"), QVariant::fromValue(r.valorDosTitulos())},
        {QStringLiteral("sequencia"), r.proximaSequencia()},
    };
    r.adicionar(r.montar(QStringLiteral("trailer"), v, nullptr), QStringLiteral("trailer"));
}

} // namespace vx::boleto
