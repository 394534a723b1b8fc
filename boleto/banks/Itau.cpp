/*
 * Builds Itaú's own-number digit base, free field and printed fields, and the title records of its
 * CNAB 240 and CNAB 400 remittances. The wallet decides whether agency and account enter the
 * digit, and which CNAB 400 record a title takes. Both layouts use the same helpers for
 * inscription types, document kind and the day count of protest, negativation or payment limit.
 * The CNAB 240 path collects one set of values and chooses the segments to write from it. The CNAB
 * 400 path first settles the instructions, which can change the title, and then writes one main
 * record followed by optional ones.
 */
#include "boleto/banks/Itau.h"

#include "boleto/banks/Comuns.h"
#include "boleto/engine/Boleto.h"
#include "boleto/engine/Remessa.h"
#include "core/util/Error.h"

namespace vx::boleto {

using namespace Texto;

namespace {

QString endereco(const QString &logradouro, const QString &numero, const QString &complemento)
{
    return logradouro + u' ' + numero + u' ' + complemento;
}

// The parts of the free field must be digits: a text wallet, agency or
// account would give a barcode of another length.
void exigirDigitos(const QString &valor, const QString &campo, const Titulo &t)
{
    // An empty value counts as not numeric. The range test accepts ASCII digits alone, which
    // QChar::isDigit would not ensure.
    bool ok = !valor.isEmpty();
    for (QChar c : valor)
        ok = ok && c >= u'0' && c <= u'9';
    if (!ok)
        throw Error(QStringLiteral("Itaú: o campo %1 (\"%2\") do %3 precisa ser numérico para formar o código de "
                                   "barras de 44 dígitos.")
                        .arg(campo, valor, t.identificacao()));
}

} // namespace

bool Itau::carteiraSemAgenciaConta(const QString &carteira)
{
    // For these wallets the digit is taken over wallet and number, without agency and account. The
    // wallet is compared as given, with no trimming, so a blank around it would select the longer
    // base.
    static const QStringList lista{QStringLiteral("116"), QStringLiteral("117"), QStringLiteral("119"), QStringLiteral("134"),
                                   QStringLiteral("135"), QStringLiteral("136"), QStringLiteral("104"), QStringLiteral("147"),
                                   QStringLiteral("105"), QStringLiteral("112"), QStringLiteral("212"), QStringLiteral("166"),
                                   QStringLiteral("113"), QStringLiteral("126"), QStringLiteral("131"), QStringLiteral("145"),
                                   QStringLiteral("150"), QStringLiteral("168")};
    return lista.contains(carteira);
}

bool Itau::carteiraDireta(const QString &carteira)
{
    // Titles of these wallets leave GerarRegistroTransacao400 with the "direta61" record in place
    // of "detalhe1" and its optional followers.
    static const QStringList lista{QStringLiteral("102"), QStringLiteral("103"), QStringLiteral("107"),
                                   QStringLiteral("172"), QStringLiteral("173"), QStringLiteral("196")};
    return lista.contains(carteira.trimmed());
}

CalcDigito Itau::RegraDoDigito() const
{
    // The rest of the rule stays as the base class sets it; only the formula is replaced by modulo
    // 10.
    CalcDigito regra = BankRules::RegraDoDigito();
    regra.Formula = FormulaDigito::frModulo10;
    return regra;
}

QString Itau::MontarBaseDigitoNossoNumero(const Titulo &t) const
{
    // For number 123, wallet "112" gives "11200000123". With agency 0057 and account 12345, wallet
    // "109" gives "00571234510900000123". The order of the parts matters, because the weights
    // follow the position.
    const QString numero = zeros(t.NossoNumero(), 8);
    if (carteiraSemAgenciaConta(t.Carteira()))
        return t.Carteira() + numero;
    return cedente().Agencia() + cedente().Conta() + t.Carteira() + numero;
}

QString Itau::DefineCampoLivreCodigoBarras(const Titulo &t) const
{
    const Cedente &c = cedente();
    // These checks come before the text is joined, so the error names the faulty field and the
    // title instead of a wrong barcode length.
    exigirDigitos(t.Carteira(), QStringLiteral("Carteira"), t);
    exigirDigitos(c.Agencia(), QStringLiteral("Agência"), t);
    exigirDigitos(c.Conta(), QStringLiteral("Conta"), t);
    exigirDigitos(c.ContaDigito, QStringLiteral("Dígito da conta"), t);
    // The 25 positions are wallet 3, number 8, own-number digit 1, agency 4, account 5, account
    // digit 1 and three zeros. This holds for a three-digit wallet, a four-digit agency and a
    // five-digit account.
    return t.Carteira() + zeros(t.NossoNumero(), 8) + CalcularDigitoVerificador(t)
           + digitos(c.Agencia() + c.Conta() + c.ContaDigito) + QStringLiteral("000");
}

QString Itau::DefineTipoInscricaoSacado(const Titulo &t) const
{
    // Both layouts use these codes. A payer who is neither a person nor a company gets "9".
    switch (t.sacado.pessoa) {
    case Pessoa::pFisica: return QStringLiteral("1");
    case Pessoa::pJuridica: return QStringLiteral("2");
    default: return QStringLiteral("9");
    }
}

QString Itau::MontarCampoNossoNumero(const Titulo &t) const
{
    // The slash is inserted first and moves the rest by one, so position 12 falls right after the
    // eight digits: "10900000123" becomes "109/00000123-" and the digit follows. The CNAB 400
    // detail reads its digit from the last character of this text, so the digit has to stay last.
    QString texto = t.Carteira() + zeros(t.NossoNumero(), 8);
    texto.insert(3, u'/');
    texto.insert(12, u'-');
    return texto + CalcularDigitoVerificador(t);
}

QString Itau::MontarCampoCodigoCedente(const Titulo &) const
{
    const Cedente &c = cedente();
    return c.Agencia() + u'/' + c.Conta() + u'-' + c.ContaDigito;
}

void Itau::EhObrigatorioAgenciaDV() const
{
    // The bank's agencies have no check digit.
}

QString Itau::DefineEspecieDoc(const Titulo &t) const
{
    struct Especie
    {
        const char *sigla, *codigo;
    };
    // The layout selects the table, as some abbreviations differ: code "06" is "CTR" here and "CT"
    // in CNAB 400, and "BDP" exists here alone. This comparison ignores case but does not trim the
    // text.
    if (componente().layoutRemessa == LayoutRemessa::c240) {
        static const Especie tabela[] = {{"DM", "01"},  {"NP", "02"},  {"NS", "03"}, {"ME", "04"},  {"RC", "05"},
                                         {"CTR", "06"}, {"CSG", "07"}, {"DS", "08"}, {"LC", "09"},  {"ND", "13"},
                                         {"DD", "15"},  {"EC", "16"},  {"CPS", "17"}, {"BDP", "18"}};
        for (const Especie &e : tabela)
            if (t.EspecieDoc.compare(QLatin1String(e.sigla), Qt::CaseInsensitive) == 0)
                return QLatin1String(e.codigo);
        return QStringLiteral("99");
    }
    // The CNAB 400 table is matched after trimming, and with case: "dm" finds nothing and gives
    // "99", as any unlisted abbreviation does.
    static const Especie tabela[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"ME", "04"}, {"RC", "05"},
                                     {"CT", "06"}, {"CS", "07"}, {"DS", "08"}, {"LC", "09"}, {"ND", "13"},
                                     {"DD", "15"}, {"EC", "16"}, {"PS", "17"}};
    const QString sigla = t.EspecieDoc.trimmed();
    for (const Especie &e : tabela)
        if (sigla == QLatin1String(e.sigla))
            return QLatin1String(e.codigo);
    return QStringLiteral("99");
}

QString Itau::DefineInstrucaoProtestoBaixa(const Titulo &t) const
{
    // Protest comes before negativation when both dates are valid. Either date must fall after the
    // due date; one on the due date gives no instruction. Business days select "82", and other day
    // types "81".
    if (t.DataProtesto().isValid() && t.DataProtesto() > t.Vencimento())
        return t.TipoDiasProtesto() == TipoDiasIntrucao::diUteis ? QStringLiteral("82") : QStringLiteral("81");
    if (t.DataNegativacao().isValid() && t.DataNegativacao() > t.Vencimento())
        return QStringLiteral("66");
    // An empty result tells the CNAB 400 detail to leave the title's first instruction as it is.
    return {};
}

QString Itau::DefineCampoConvenio(int largura) const
{
    // The agreement is not sent: its field is filled with blanks to the width asked for, so the
    // columns after it stay in place.
    return QString(largura, u' ');
}

QString Itau::DefineDigitoAgencia() const
{
    // The agency's digit keeps its column as a blank, and so does the account's in the next
    // method. The account's real digit travels in DefineDigitoAgenciaConta.
    return QStringLiteral(" ");
}

QString Itau::DefineDigitoConta() const
{
    return QStringLiteral(" ");
}

QString Itau::DefineDigitoAgenciaConta() const
{
    // An empty account digit becomes "0", so the column holds a digit.
    return zeros(cedente().ContaDigito, 1);
}

QString Itau::MontarReservadoHeader240() const
{
    // The three pieces make 54 + 3 + 12 = 69 positions. A change to one needs an equal change in
    // another.
    return QString(54, u' ') + QStringLiteral("000") + QString(12, u' ');
}

Itau::ProtestoNegativacao Itau::prepararProtestoNegativacao(const Titulo &t) const
{
    ProtestoNegativacao p;
    p.codigo = DefineCodigoNegativacao(t);
    // The code decides which date the day count refers to: "7" takes the negativation, and "0"
    // takes the payment limit when that is valid.
    if (p.codigo == u"7") {
        p.data = t.DataNegativacao();
        p.dias = t.DiasDeNegativacao();
    } else if (p.codigo == u"0" && t.DataLimitePagto.isValid()) {
        p.data = t.DataLimitePagto;
        p.dias = int(t.Vencimento().daysTo(t.DataLimitePagto));
    } else if (p.codigo != u"3" && p.codigo != u"8") {
        p.data = t.DataProtesto();
        p.dias = t.DiasDeProtesto();
    }
    return p;
}

int Itau::ProtestoNegativacao::diasNoRegistro(const Titulo &t) const
{
    // Days are sent only for a date later than the due date. A limit on the due date or before it
    // gives 0, so a negative count never reaches the record.
    return data.isValid() && data > t.Vencimento() ? dias : 0;
}

void Itau::GerarRegistroTransacao240(Titulo &t, Remessa &r)
{
    const Cedente &c = cedente();
    const Sacado &s = t.sacado;
    const QString movimento = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
    const ProtestoNegativacao pn = prepararProtestoNegativacao(t);
    // A write-off date counts only after the due date. Due on 10 March with write-off on 25 March,
    // the record carries code 1 and 15 days; otherwise both are 0.
    const bool baixa = t.DataBaixa.isValid() && t.DataBaixa > t.Vencimento();
    const bool multa = t.PercentualMulta > 0;
    Valores v = valoresDoTitulo(t);
    inserirContaDoCedente(v, c);
    // One set of values serves the P, Q and R segments. The second and third discounts lose their
    // date when they have no value, and a negative interest or discount is sent as zero.
    v.insert({
        {QStringLiteral("carteira"), t.Carteira()},
        {QStringLiteral("nosso_numero"), t.NossoNumero()},
        {QStringLiteral("nosso_numero_digito"), CalcularDigitoVerificador(t)},
        {QStringLiteral("especie"), DefineEspecieDoc(t)},
        {QStringLiteral("aceite"), DefineAceite(t)},
        {QStringLiteral("data_mora"), DefineDataMoraJuros(t)},
        {QStringLiteral("valor_mora"), t.ValorMoraJuros > 0 ? t.ValorMoraJuros : 0.0},
        {QStringLiteral("data_desconto"), DefineDataDesconto(t)},
        {QStringLiteral("valor_desconto"), QVariant::fromValue(t.ValorDesconto > Currency() ? t.ValorDesconto : Currency())},
        {QStringLiteral("seu_numero"), t.SeuNumero},
        {QStringLiteral("codigo_protesto"), pn.codigo},
        {QStringLiteral("dias_protesto"), pn.diasNoRegistro(t)},
        {QStringLiteral("codigo_baixa"), baixa ? 1 : 0},
        {QStringLiteral("dias_baixa"), baixa ? t.Vencimento().daysTo(t.DataBaixa) : 0},
        {QStringLiteral("tipo_inscricao_sacado"), DefineTipoInscricaoSacado(t)},
        {QStringLiteral("tipo_inscricao_avalista"), DefineTipoInscricaoAvalista(t)},
        {QStringLiteral("cnpj_avalista"), digitos(s.Avalista.CNPJCPF)},
        {QStringLiteral("nome_avalista"), s.Avalista.NomeAvalista},
        {QStringLiteral("data_desconto2"), t.ValorDesconto2 > Currency() ? t.DataDesconto2 : QDate()},
        {QStringLiteral("valor_desconto2"), QVariant::fromValue(t.ValorDesconto2 > Currency() ? t.ValorDesconto2 : Currency())},
        {QStringLiteral("data_desconto3"), t.ValorDesconto3 > Currency() ? t.DataDesconto3 : QDate()},
        {QStringLiteral("valor_desconto3"), QVariant::fromValue(t.ValorDesconto3 > Currency() ? t.ValorDesconto3 : Currency())},
        {QStringLiteral("codigo_multa"), multa ? (t.MultaValorFixo ? 1 : 2) : 0},
        {QStringLiteral("data_multa"), multa ? t.DataMulta : QDate()},
        {QStringLiteral("percentual_multa"), multa ? t.PercentualMulta : 0.0},
    });
    // Digits only: punctuation in a numeric field would move the record.
    inserirSacado(v, s, endereco(s.Logradouro, s.Numero, s.Complemento), digitos(s.CEP));
    // P and Q go out for each title. R is added for movements "01", "49" and "31" when there is a
    // second or third discount or a fine; for another movement these values are gathered but not
    // sent.
    QStringList segmentos{QStringLiteral("p"), QStringLiteral("q")};
    const bool movimentoComR = movimento == u"01" || movimento == u"49" || movimento == u"31";
    if (movimentoComR && (t.ValorDesconto2 > Currency() || t.ValorDesconto3 > Currency() || multa))
        segmentos.append(QStringLiteral("r"));
    r.adicionarSegmentos(segmentos, v, t);
}

void Itau::GerarRegistroHeader400(int, Remessa &r)
{
    const Cedente &c = cedente();
    // The header takes the first number of the sequence. The remittance number received by the
    // method is not used.
    const Valores v{
        {QStringLiteral("agencia"), digitos(c.Agencia())},
        {QStringLiteral("conta"), c.Conta()},
        {QStringLiteral("conta_digito"), c.ContaDigito},
        {QStringLiteral("nome_cedente"), c.Nome},
        {QStringLiteral("banco"), Numero()},
        {QStringLiteral("nome_banco"), Nome()},
        {QStringLiteral("data_arquivo"), r.agora().date()},
        {QStringLiteral("sequencia"), r.proximaSequencia()},
    };
    r.adicionar(r.montar(QStringLiteral("header"), v, nullptr), QStringLiteral("header"));
}

QString Itau::MontaInstrucoesCNAB400(Titulo &t, int numeroRegistro, Remessa &r)
{
    // Empty text means there is no message record, and the caller tests for it before adding a
    // line.
    if (t.Mensagem.isEmpty())
        return {};
    // The caller passes the number of lines already stored. With a header and one detail that is
    // 2, so the message gets sequence 3; the line must therefore be added before another one is.
    Valores v{{QStringLiteral("sequencia"), numeroRegistro + 1}};
    // QStringList::value gives an empty string past the end, so a title with two messages leaves
    // the other three fields empty. Messages after the fifth are not sent.
    for (int i = 1; i <= 5; ++i)
        v.insert(QStringLiteral("mensagem%1").arg(i), t.Mensagem.value(i - 1));
    return r.montar(QStringLiteral("mensagem"), v, &t);
}

void Itau::GerarRegistroTransacao400(Titulo &t, Remessa &r)
{
    const Cedente &c = cedente();
    const Sacado &s = t.sacado;
    const SacadoAvalista &a = s.Avalista;

    // A guarantor's document takes the place of the beneficiary's in the inscription: 11 digits
    // give "3" and 14 give "4". Another length gives "9".
    const QString documentoAvalista = digitos(a.CNPJCPF);
    QString inscricao;
    if (!documentoAvalista.isEmpty())
        inscricao = documentoAvalista.size() == 11 ? QStringLiteral("3")
                    : documentoAvalista.size() == 14 ? QStringLiteral("4")
                                                      : QStringLiteral("9");
    else
        inscricao = c.TipoInscricao == Pessoa::pFisica ? QStringLiteral("1")
                    : c.TipoInscricao == Pessoa::pJuridica ? QStringLiteral("2")
                                                            : QStringLiteral("9");
    // The document has to match the code just chosen. With "9" the beneficiary's number is sent,
    // even when a guarantor's document of another length was given.
    const QString documento = inscricao == u"3" || inscricao == u"4" ? documentoAvalista : digitos(c.CNPJCPF());

    // The protest or negativation instruction fills an empty first instruction.
    const QString instrucao = DefineInstrucaoProtestoBaixa(t);
    // A first instruction of "", "0" or "00" counts as empty. The title itself is changed, and
    // this has to come before the instruction tests and the values below, which read Instrucao1
    // again.
    if (!instrucao.isEmpty() && zeros(t.Instrucao1.trimmed(), 2) == u"00")
        t.Instrucao1 = instrucao;
    const ProtestoNegativacao pn = prepararProtestoNegativacao(t);

    QString mensagens;
    for (const QString &linha : std::as_const(t.Mensagem))
        mensagens += linha.trimmed() + u' ';
    mensagens = mensagens.trimmed();
    const QDate dataMora = DefineDataMoraJuros(t);
    const QString mora = dataMora.isValid() ? dataMora.toString(QStringLiteral("ddMMyy")) : QStringLiteral("000000");
    QString bloco;
    // Instruction 94 is tested first and sends up to 30 characters of the messages, without the
    // interest date. Instruction 93 and the default share one form: a text padded to 30, 4 blanks
    // and a 6-digit date. They differ in the text, which is the messages for 93 and the
    // guarantor's name otherwise.
    if (t.Instrucao1 == u"94" || t.Instrucao2 == u"94")
        bloco = mensagens.left(30);
    else if (t.Instrucao1 == u"93" || t.Instrucao2 == u"93")
        bloco = brancos(mensagens.left(30), 30) + QString(4, u' ') + mora;
    else
        bloco = brancos(a.NomeAvalista, 30) + QString(4, u' ') + mora;

    const bool temDesconto2 = t.ValorDesconto2 > Currency();
    const bool temDesconto3 = t.ValorDesconto3 > Currency();
    // An absent second or third discount leaves its date and value blank instead of zero.
    auto dataOuBrancos = [](bool tem, const QDate &d) { return tem ? d.toString(QStringLiteral("ddMMyy")) : QString(); };
    auto valorOuBrancos = [](bool tem, Currency valor) {
        // raw() counts units of 1/Scale, so the division turns it into whole cents: 15.00 gives
        // "0000000001500".
        return tem ? QString::number(valor.roundedHalfEven(2).raw() / (Currency::Scale / 100)).rightJustified(13, u'0')
                   : QString();
    };
    Valores v = valoresDoTitulo(t);
    // The set holds the fields of the main record and of the optional ones, so a value may be
    // filled in though its record is not written. The fine's code, for one, is set even when there
    // is no fine. The PIX key is left out when the title has a txid of its own.
    v.insert({
        {QStringLiteral("tipo_inscricao"), inscricao},
        {QStringLiteral("documento"), documento},
        {QStringLiteral("agencia"), digitos(c.Agencia())},
        {QStringLiteral("conta"), digitos(c.Conta())},
        {QStringLiteral("conta_digito"), c.ContaDigito},
        {QStringLiteral("seu_numero"), t.SeuNumero},
        {QStringLiteral("nosso_numero"), t.NossoNumero()},
        {QStringLiteral("nosso_numero_digito"), MontarCampoNossoNumero(t).right(1)},
        {QStringLiteral("carteira"), t.Carteira()},
        {QStringLiteral("especie"), DefineEspecieDoc(t)},
        {QStringLiteral("aceite"), DefineAceite(t)},
        {QStringLiteral("instrucao1"), zeros(t.Instrucao1.trimmed(), 2)},
        {QStringLiteral("instrucao2"), zeros(t.Instrucao2.trimmed(), 2)},
        {QStringLiteral("valor_mora"), t.ValorMoraJuros > 0 ? t.ValorMoraJuros : 0.0},
        {QStringLiteral("data_desconto"), DefineDataDesconto(t)},
        {QStringLiteral("valor_desconto"), QVariant::fromValue(t.ValorDesconto > Currency() ? t.ValorDesconto : Currency())},
        {QStringLiteral("tipo_inscricao_sacado"), DefineTipoInscricaoSacado(t)},
        {QStringLiteral("bloco_avalista"), bloco},
        {QStringLiteral("dias_protesto"), pn.diasNoRegistro(t)},
        {QStringLiteral("nome_avalista"), a.NomeAvalista},
        {QStringLiteral("local_pagamento"), semAcentos(t.LocalPagamento)},
        {QStringLiteral("cnpj_avalista"), documentoAvalista},
        {QStringLiteral("codigo_multa"), t.MultaValorFixo ? 1 : 2},
        {QStringLiteral("data_multa"), t.DataMulta},
        {QStringLiteral("percentual_multa"), t.PercentualMulta},
        {QStringLiteral("chave_pix"), t.QrCode.txId.isEmpty() ? c.PIX.Chave : QString()},
        {QStringLiteral("txid"), t.QrCode.txId},
        {QStringLiteral("email_sacado"), s.Email},
        {QStringLiteral("tipo_inscricao_avalista"), DefineTipoInscricaoAvalista(t)},
        {QStringLiteral("endereco_avalista"), endereco(a.Logradouro, a.Numero, a.Complemento)},
        {QStringLiteral("bairro_avalista"), a.Bairro},
        {QStringLiteral("cep_avalista"), digitos(a.CEP)},
        {QStringLiteral("cidade_avalista"), a.Cidade},
        {QStringLiteral("uf_avalista"), a.UF},
        {QStringLiteral("data_desconto2"), dataOuBrancos(temDesconto2, t.DataDesconto2)},
        {QStringLiteral("valor_desconto2"), valorOuBrancos(temDesconto2, t.ValorDesconto2)},
        {QStringLiteral("data_desconto3"), dataOuBrancos(temDesconto3, t.DataDesconto3)},
        {QStringLiteral("valor_desconto3"), valorOuBrancos(temDesconto3, t.ValorDesconto3)},
    });
    inserirSacado(v, s, endereco(s.Logradouro, s.Numero, s.Complemento), digitos(s.CEP));
    // Each record works on a copy of v and asks for its sequence at the moment it is added, so the
    // numbers follow the order of the calls below.
    auto adicionar = [&](const QString &registro) {
        Valores comSequencia = v;
        comSequencia.insert(QStringLiteral("sequencia"), r.proximaSequencia());
        r.adicionarDetalhe(r.montar(registro, comSequencia, &t), t);
    };
    if (carteiraDireta(t.Carteira())) {
        adicionar(QStringLiteral("direta61"));
        // The line count is read after "direta61" has been stored, which gives the message the
        // next sequence.
        const QString mensagem = MontaInstrucoesCNAB400(t, int(r.linhas().size()), r);
        if (!mensagem.isEmpty())
            r.adicionarDetalhe(mensagem, t);
        // Returning here means that these wallets send no separate fine, PIX or e-mail record.
        return;
    }
    // The main record goes first and the optional ones follow it in a fixed order. A title with a
    // fine, a beneficiary PIX key and a payer e-mail takes four lines.
    adicionar(QStringLiteral("detalhe1"));
    if (t.PercentualMulta > 0)
        adicionar(QStringLiteral("multa"));
    if (!c.PIX.Chave.isEmpty())
        adicionar(QStringLiteral("pix"));
    // This record also carries the guarantor, so the guarantor's document is enough to call for it
    // without an e-mail.
    if (!s.Email.isEmpty() || !a.CNPJCPF.isEmpty())
        adicionar(QStringLiteral("email"));
}

} // namespace vx::boleto
