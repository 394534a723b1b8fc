/*
 * Turns the data of titles, payers and beneficiaries into the named values, codes and small
 * records that bank classes put in a remittance. The insert functions fill the caller's Valores
 * map under fixed names; the variants run a plainer one first and then replace or add a few names,
 * so that order matters. The functions that append a record take the run's next sequence number,
 * build the record by layout name and add it as a detail of the title. Nothing is kept between
 * calls, and a value that breaks a field's rule throws an Error naming the title.
 */
#include "boleto/banks/Comuns.h"

#include "boleto/engine/Boleto.h"
#include "boleto/engine/CalcDigito.h"
#include "boleto/engine/Remessa.h"
#include "boleto/engine/Titulo.h"
#include "core/util/Error.h"

namespace vx::boleto {

// Measured after the punctuation is gone and then filled on the left: "1310-100" has seven digits
// and becomes "01310100". A CEP without digits stays empty instead of turning into eight zeros.
QString cepDoRegistro(const QString &cep, const Titulo &t)
{
    const QString d = Texto::digitos(cep);
    if (d.size() > 8)
        throw Error(QStringLiteral("O CEP do pagador do %1 (\"%2\") tem mais de oito dígitos.").arg(t.identificacao(), cep));
    return d.isEmpty() ? QString() : d.rightJustified(8, u'0');
}

// The formula, weights and document are all set before Calcular, so a calculator already used for
// another sum can be passed in. The result runs from 0 to 10; a caller with a single position must
// decide what 10 becomes.
int restoModulo11De9a2(CalcDigito &m, const QString &documento)
{
    m.Formula = FormulaDigito::frModulo11;
    m.MultiplicadorInicial = 9;
    m.MultiplicadorFinal = 2;
    m.MultiplicadorAtual = 0;
    m.Documento = documento;
    m.Calcular();
    return m.SomaDigitos % 11;
}

// "123" with `pesoMaximo` 9 sums 3×2 + 2×3 + 1×4 = 16, remainder 5, digit 6. An empty text gives
// 0. `pesoMaximo` must be at least 2, or the weight would grow without ever starting over.
int digitoModulo11Ate(const QString &texto, int pesoMaximo)
{
    int soma = 0, peso = 2;
    for (qsizetype i = texto.size() - 1; i >= 0; --i) {
        soma += (texto.at(i).isDigit() ? texto.at(i).digitValue() : 0) * peso;
        // The weight moves on for every character, digit or not: in "1-2" the 1 weighs 4, while in
        // "12" it weighs 3.
        peso = peso == pesoMaximo ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    // Subtracting remainders 0 and 1 would give 11 and 10, which do not fit one digit.
    return resto <= 1 ? 0 : 11 - resto;
}

// Leading zeros vanish in the conversion, so "011" and "11" are the same wallet to the caller. An
// empty wallet fails it too.
int carteiraNumerica(const Titulo &t, const QString &doBanco)
{
    bool ok = false;
    const int carteira = t.Carteira().trimmed().toInt(&ok);
    if (!ok)
        throw Error(QStringLiteral("O %1 não pode ser gerado: a carteira (Carteira) \"%2\" %3 deve ser um número.")
                        .arg(t.identificacao(), t.Carteira(), doBanco));
    return carteira;
}

QString tipoDoPagador400(Pessoa pessoa)
{
    return pessoa == Pessoa::pFisica ? QStringLiteral("01") : pessoa == Pessoa::pJuridica ? QStringLiteral("02") : QStringLiteral("00");
}

void inserirSacado(Valores &v, const Sacado &s, const QString &cep)
{
    // The parts are joined by single spaces even when one is empty, so a street without a
    // complement ends in a space.
    inserirSacado(v, s, s.Logradouro + u' ' + s.Numero + u' ' + s.Complemento, cep);
}

// The other overload and the trimmed variants pass through here. `cep` is stored as given;
// cleaning or splitting it is the caller's part.
void inserirSacado(Valores &v, const Sacado &s, const QString &endereco, const QString &cep)
{
    v.insert(QStringLiteral("cnpj_sacado"), Texto::digitos(s.CNPJCPF));
    v.insert(QStringLiteral("nome_sacado"), s.NomeSacado);
    v.insert(QStringLiteral("endereco_sacado"), endereco);
    v.insert(QStringLiteral("bairro_sacado"), s.Bairro);
    v.insert(QStringLiteral("cep_sacado"), cep);
    v.insert(QStringLiteral("cidade_sacado"), s.Cidade);
    v.insert(QStringLiteral("uf_sacado"), s.UF);
}

void inserirSacadoAparado(Valores &v, const Sacado &s, const QString &endereco, const QString &cep)
{
    // The full set goes in first; the two inserts after it replace the untrimmed texts under the
    // same names. In the opposite order the trimming would be lost.
    inserirSacado(v, s, endereco, cep);
    v.insert(QStringLiteral("bairro_sacado"), s.Bairro.trimmed());
    v.insert(QStringLiteral("cidade_sacado"), s.Cidade.trimmed());
}

void inserirSacadoSemAcentos(Valores &v, const Sacado &s, const Titulo &t)
{
    using Texto::semAcentos;
    // Whatever is not a person counts as "02" here, while tipoDoPagador400 keeps "00" for a kind
    // that is neither.
    v.insert(QStringLiteral("tipo_inscricao_sacado"), s.pessoa == Pessoa::pFisica ? QStringLiteral("01") : QStringLiteral("02"));
    v.insert(QStringLiteral("cnpj_sacado"), Texto::digitos(s.CNPJCPF));
    v.insert(QStringLiteral("nome_sacado"), semAcentos(s.NomeSacado));
    v.insert(QStringLiteral("endereco_sacado"), semAcentos(s.Logradouro) + u' ' + s.Numero + u' ' + s.Complemento);
    v.insert(QStringLiteral("bairro_sacado"), semAcentos(s.Bairro));
    v.insert(QStringLiteral("cep_sacado"), cepDoRegistro(s.CEP, t));
    v.insert(QStringLiteral("cidade_sacado"), semAcentos(s.Cidade));
    v.insert(QStringLiteral("uf_sacado"), semAcentos(s.UF));
}

// Expects the eight digits cepDoRegistro returns: "29000123" splits into "29000" and "123". With a
// hyphen still in it, the suffix would start with the hyphen. An empty CEP leaves both fields
// empty.
void inserirSacadoCepEmDuasPartes(Valores &v, const Sacado &s, const QString &endereco, const QString &cep)
{
    inserirSacado(v, s, endereco, cep.left(5));
    v.insert(QStringLiteral("sufixo_cep_sacado"), cep.mid(5, 3));
}

void inserirSacadoAparadoCepEmDuasPartes(Valores &v, const Sacado &s, const QString &endereco, const QString &cep)
{
    inserirSacadoAparado(v, s, endereco, cep.left(5));
    v.insert(QStringLiteral("nome_sacado"), s.NomeSacado.trimmed());
    v.insert(QStringLiteral("sufixo_cep_sacado"), cep.mid(5, 3));
}

void inserirInscricaoDoCedente(Valores &v, const Cedente &c)
{
    v.insert(QStringLiteral("tipo_inscricao_cedente"), c.TipoInscricao == Pessoa::pFisica ? QStringLiteral("01") : QStringLiteral("02"));
    v.insert(QStringLiteral("cnpj_cedente"), Texto::digitos(c.CNPJCPF()));
}

void inserirContaDoCedente(Valores &v, const Cedente &c)
{
    v.insert(QStringLiteral("agencia"), Texto::digitos(c.Agencia()));
    v.insert(QStringLiteral("conta"), Texto::digitos(c.Conta()));
    // Not reduced to digits like the account, because a check digit may be a letter such as "X".
    v.insert(QStringLiteral("digito_conta"), c.ContaDigito);
}

void inserirContaDoCedenteComDigitoDaAgencia(Valores &v, const Cedente &c)
{
    inserirContaDoCedente(v, c);
    v.insert(QStringLiteral("digito_agencia"), c.AgenciaDigito);
}

void inserirContaComoDigitada(Valores &v, const Cedente &c)
{
    v.insert(QStringLiteral("agencia"), c.Agencia());
    v.insert(QStringLiteral("digito_agencia"), Texto::primeiro(c.AgenciaDigito, u'0'));
    v.insert(QStringLiteral("conta"), c.Conta());
    v.insert(QStringLiteral("digito_conta"), Texto::primeiro(c.ContaDigito, u'0'));
}

void inserirEnderecoDoCedente(Valores &v, const Cedente &c)
{
    v.insert(QStringLiteral("nome_cedente"), c.Nome);
    v.insert(QStringLiteral("endereco_cedente"), c.Logradouro + u' ' + c.NumeroRes + u' ' + c.Complemento);
    v.insert(QStringLiteral("cidade_cedente"), c.Cidade);
    v.insert(QStringLiteral("uf_cedente"), c.UF);
    // Only stripped to digits; it is neither filled to eight places nor measured, as cepDoRegistro
    // does for the payer.
    v.insert(QStringLiteral("cep_cedente"), Texto::digitos(c.CEP));
}

QString diasDoCampo(qint64 dias, int largura, const QString &campo, const Titulo &t)
{
    // The first number too wide for the field, built in integers: width 2 gives 100, so 99 passes
    // and 100 is refused.
    qint64 limite = 1;
    for (int i = 0; i < largura; ++i)
        limite *= 10;
    if (dias < 0 || dias >= limite)
        throw Error(QStringLiteral("O campo %1 do %2 não cabe em %3 dígitos (%4 dias); o banco não aceita esse prazo.")
                        .arg(campo, t.identificacao())
                        .arg(largura)
                        .arg(dias));
    return QString::number(dias).rightJustified(largura, u'0');
}

// A protest five days after the due date gives "P605", and the two typed instructions are then not
// used. A protest date that is missing, equal to the due date or before it falls through to the
// instructions, each filled to two digits.
QString instrucoesOuProtestoP6(const Titulo &t)
{
    if (t.DataProtesto().isValid() && t.DataProtesto() > t.Vencimento())
        return QStringLiteral("P6") + diasDoCampo(t.Vencimento().daysTo(t.DataProtesto()), 2, QStringLiteral("dias de protesto"), t);
    return Texto::zeros(t.Instrucao1.trimmed(), 2) + Texto::zeros(t.Instrucao2.trimmed(), 2);
}

QString tipoDoAvalista400(const Titulo &t)
{
    const SacadoAvalista &a = t.sacado.Avalista;
    if (a.CNPJCPF.isEmpty())
        return QStringLiteral("0");
    // "9" is reached only with a document whose holder is neither person nor company; a guarantor
    // without a document has already left with "0".
    return a.pessoa == Pessoa::pFisica ? QStringLiteral("1") : a.pessoa == Pessoa::pJuridica ? QStringLiteral("2") : QStringLiteral("9");
}

QString especieFebraban(const QString &especie, int quantas, bool semCaixa)
{
    // The position in this list is the code, so a species inserted or moved would renumber the
    // ones after it.
    static const char *const lista[] = {"CH",  "DM",  "DMI", "DS", "DSI", "DR", "LC", "NCC", "NCE",
                                        "NCI", "NCR", "NP",  "NPR", "TM", "TS", "NS", "RC",  "FAT",
                                        "ND",  "AP",  "ME",  "PC",  "NF", "DD", "CPR"};
    // Caps the search at the list's end. With `quantas` 17, "RC" still gives "17" while "FAT", the
    // eighteenth, gives "99"; zero searches nothing.
    const int n = std::min<int>(quantas, int(std::size(lista)));
    for (int i = 0; i < n; ++i)
        if (especie.compare(QLatin1String(lista[i]), semCaixa ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0)
            return QString::number(i + 1).rightJustified(2, u'0');
    return QStringLiteral("99");
}

// The first row with the occurrence wins. As "01" is the fallback, a table needs rows only for the
// other codes.
QString codigoDeMovimento(std::initializer_list<CodigoDeMovimento> tabela, TipoOcorrencia tipo, LayoutRemessa layout)
{
    for (const CodigoDeMovimento &c : tabela)
        if (c.tipo == tipo)
            return QLatin1String(layout == LayoutRemessa::c240 ? c.c240 : c.c400);
    return QStringLiteral("01");
}

QString movimento400Comum(TipoOcorrencia tipo)
{
    using T = TipoOcorrencia;
    // The layout is fixed to CNAB 400, so the first code of each row is not read here; it repeats
    // the second to fill the structure.
    return codigoDeMovimento({{T::toRemessaBaixar, "02", "02"},
                              {T::toRemessaConcederAbatimento, "04", "04"},
                              {T::toRemessaCancelarAbatimento, "05", "05"},
                              {T::toRemessaAlterarVencimento, "06", "06"},
                              {T::toRemessaProtestar, "09", "09"},
                              {T::toRemessaCancelarInstrucaoProtestoBaixa, "18", "18"},
                              {T::toRemessaCancelarInstrucaoProtesto, "19", "19"},
                              {T::toRemessaAlterarNumeroControle, "08", "08"},
                              {T::toRemessaOutrasOcorrencias, "31", "31"}},
                             tipo, LayoutRemessa::c400);
}

// The length is taken without trimming, so a blank counts as a character.
QString doisCaracteres(const QString &valor, const QString &campo, const Titulo &t)
{
    if (valor.size() != 2)
        throw Error(QStringLiteral("O campo %1 do %2 (\"%3\") precisa ter dois caracteres, como o banco o lê.")
                        .arg(campo, t.identificacao(), valor));
    return valor;
}

namespace {

QString chaveDaNota(const DadosNFe &n, const Titulo &t)
{
    const QString chave = n.ChaveNFe.trimmed();
    // Starts from the length test and stays true only while each character is a digit; one wrong
    // character settles it.
    bool soDigitos = chave.size() == 44;
    for (QChar c : chave)
        soDigitos = soDigitos && c.isDigit();
    if (!soDigitos)
        throw Error(QStringLiteral("A chave de acesso da nota %1 do %2 (ChaveNFe \"%3\") não tem os 44 algarismos "
                                   "de uma chave de NF-e.")
                        .arg(n.NumNFe.trimmed(), t.identificacao(), n.ChaveNFe));
    return chave;
}

} // namespace

// Only the first invoice's key is checked here; acrescentarNotas400 checks the key of each invoice
// it writes.
QString chaveDaPrimeiraNota(const Titulo &t)
{
    return t.ListaDadosNFe.isEmpty() ? QString() : chaveDaNota(t.ListaDadosNFe.first(), t);
}

void acrescentarNotas400(const Titulo &t, Remessa &r)
{
    // Every invoice reaches the file: three slots a record, the last
    // record's spare slots blank and zeros.
    const QList<DadosNFe> &notas = t.ListaDadosNFe;
    // Seven invoices start records at 0, 3 and 6, the last with one invoice and two spare slots.
    // The sequence number is asked again on each turn because the turn before added a record.
    for (qsizetype inicio = 0; inicio < notas.size(); inicio += 3) {
        Valores v{{QStringLiteral("sequencia"), r.proximaSequencia()}};
        for (int i = 0; i < 3; ++i) {
            const QString p = QStringLiteral("nota%1_").arg(i + 1);
            // A spare slot still gets its four names, with a zero amount and a null date, so each
            // record hands the layout the same twelve slot values.
            if (inicio + i >= notas.size()) {
                v.insert(p + QStringLiteral("numero"), QString());
                v.insert(p + QStringLiteral("valor"), QVariant::fromValue(Currency()));
                v.insert(p + QStringLiteral("emissao"), QDate());
                v.insert(p + QStringLiteral("chave"), QString());
                continue;
            }
            const DadosNFe &n = notas.at(inicio + i);
            v.insert(p + QStringLiteral("numero"), n.NumNFe.trimmed());
            v.insert(p + QStringLiteral("valor"), QVariant::fromValue(n.ValorNFe));
            v.insert(p + QStringLiteral("emissao"), n.EmissaoNFe);
            v.insert(p + QStringLiteral("chave"), chaveDaNota(n, t));
        }
        r.adicionarDetalhe(r.montar(QStringLiteral("notas"), v, &t), t);
    }
}

QString mensagensDe69(const QStringList &linhas, int primeira, int quantas)
{
    QString texto;
    for (int i = primeira; i < linhas.size() && i < primeira + quantas; ++i)
        texto += Texto::brancos(linhas.at(i), 69);
    return texto;
}

void acrescentarMensagem69(const Titulo &t, Remessa &r, const QStringList &linhas, int primeira, int quantas)
{
    // Leaves before a sequence number is taken, so a title without such lines adds no blank
    // record.
    if (linhas.size() <= primeira)
        return;
    r.adicionarDetalhe(r.montar(QStringLiteral("mensagem69"),
                                {{QStringLiteral("mensagens"), mensagensDe69(linhas, primeira, quantas)},
                                 {QStringLiteral("sequencia"), r.proximaSequencia()}},
                                &t),
                       t);
}

// Does not test whether the title has a guarantor: the caller must call it only when there is one,
// or a record with an empty document joins the run.
void acrescentarAvalista400(const Titulo &t, Remessa &r, const QString &tipoDeInscricao, bool semAcentos)
{
    const SacadoAvalista &a = t.sacado.Avalista;
    auto texto = [semAcentos](const QString &v) { return semAcentos ? Texto::semAcentos(v) : v; };
    const Valores g{
        {QStringLiteral("tipo_inscricao_avalista"), tipoDeInscricao},
        {QStringLiteral("cnpj_avalista"), Texto::digitos(a.CNPJCPF)},
        {QStringLiteral("endereco_avalista"), texto(a.Logradouro) + u' ' + a.Numero + u' ' + a.Complemento},
        {QStringLiteral("bairro_avalista"), texto(a.Bairro)},
        {QStringLiteral("cep_avalista"), cepDoRegistro(a.CEP, t)},
        {QStringLiteral("cidade_avalista"), texto(a.Cidade)},
        {QStringLiteral("uf_avalista"), texto(a.UF)},
        {QStringLiteral("sequencia"), r.proximaSequencia()},
    };
    r.adicionarDetalhe(r.montar(QStringLiteral("avalista"), g, &t), t);
}

// Each pair is split at its "=": with "DM=01 NP=02" the species "NP" gives "02". A species already
// typed as a two-character code is not in the list and passes unchanged, while an unlisted "DMI"
// is refused.
QString especieDaLista(const QString &lista, const Titulo &t, bool semCaixa)
{
    const QString especie = t.EspecieDoc.trimmed();
    for (const QString &par : lista.split(u' ', Qt::SkipEmptyParts))
        if (par.section(u'=', 0, 0).compare(especie, semCaixa ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0)
            return par.section(u'=', 1);
    return doisCaracteres(especie, QStringLiteral("Espécie (EspecieDoc)"), t);
}

} // namespace vx::boleto
