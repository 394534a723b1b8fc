/*
 * Reads one member from t_cli and turns him into printable pages: a record sheet and the two sides
 * of three kinds of card. PelaMatricula or PeloCodigo fills a SocioDaCarteira, which Ficha and
 * Imprimir then use without touching the database. Imprimir builds a list of fields with default
 * places in millimetres, Posicionar moves those that the positions file names, and Layout draws
 * the list, so moving must come before drawing. Ficha draws its own labels at fixed places over an
 * optional picture. GravarValidade is the one method here that writes.
 */
#include "registers/service/CarteirasDoSocio.h"

#include "core/db/Session.h"
#include "core/report/Fonte.h"
#include "core/report/Report.h"
#include "core/util/Error.h"
#include "core/db/ValoresSql.h"

#include <QFile>
#include <QImage>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

// A field of a fixed layout: its code in the positions file, its default
// place in millimetres and its size.
struct CampoFixo
{
    // Empty on the record sheet, whose fields are never looked up in the positions file.
    QString codigo;
    // A field with an empty text is not drawn, so callers may list fields without testing them
    // first.
    QString texto;
    QPointF posicao;
    double pontos = 10;
    double largura = 60;
    int parte = 0; // 0, 1, 2: day, month, year of a date field
};

// An invalid date gives an empty text here and in Mes and Ano, which keeps that part off the page.
QString Dia(const QDate &d)
{
    return d.isValid() ? d.toString(u"dd"_s) : QString();
}
QString Mes(const QDate &d)
{
    return d.isValid() ? d.toString(u"MM"_s) : QString();
}
QString Ano(const QDate &d)
{
    return d.isValid() ? d.toString(u"yyyy"_s) : QString();
}

// Splits a date into three fields that share one code, because the form has separate places for
// day, month and year. 5 March 2024 becomes "05", "03" and "2024" with parts 0, 1 and 2, and
// Posicionar uses the part as the index into the positions of that code. The parameter type
// accepts only an array of exactly three points.
QList<CampoFixo> Data(const QString &codigo, const QDate &d, const QPointF (&p)[3])
{
    return {{codigo, Dia(d), p[0], 10, 10, 0}, {codigo, Mes(d), p[1], 10, 10, 1}, {codigo, Ano(d), p[2], 10, 14, 2}};
}

// The four dependants in 8 point type, one below the other, coded DEP1 to DEP4. Unused places have
// empty texts and print nothing.
QList<CampoFixo> Dependentes(const SocioDaCarteira &s)
{
    QList<CampoFixo> r;
    const double topos[] = {39.2, 42.1, 46.0, 50.8};
    for (int i = 0; i < 4; ++i)
        r << CampoFixo{u"DEP%1"_s.arg(i + 1), s.dependentes[i], {9.8, topos[i]}, 8, 80};
    return r;
}

// The positions file moves the fields it names; `mm` converts its units.
void Posicionar(QList<CampoFixo> &campos, const PosicoesDasCarteiras &p, const QString &tipo, double mm)
{
    // A field the file does not name keeps its default place. The check on the part keeps `at`
    // within the list: a plain field has one position, a date has three.
    for (CampoFixo &c : campos)
        if (const auto pos = p.De(tipo, c.codigo); pos && c.parte < pos->size())
            c.posicao = pos->at(c.parte) * mm;
}

// Draws the fields in one band that takes up the printable height less 1 mm. An empty list is
// allowed and gives a page without text.
report::Document Layout(const report::PageSetup &pagina, const QList<CampoFixo> &campos, double escala = 1.0)
{
    report::Report r(pagina);
    r.info().title = u"Carteirinha"_s;
    report::Band &b = r.addBand(report::BandKind::Title, u"carteira"_s, pagina.printableMm().height() - 1);
    for (const CampoFixo &c : campos) {
        if (c.texto.isEmpty())
            continue;
        // The height is 4.5 mm for each line of text, so an address broken in two gets 9 mm. Word
        // wrap is on only for texts that already contain a line break; the others stay on one
        // line.
        b.addLabel({c.posicao.x(), c.posicao.y(), c.largura, 4.5 * std::max(1, int(c.texto.count(u'\n')) + 1)}, c.texto)
            .setFont(report::Arial(c.pontos * escala))
            .setBackground(Qt::white)
            .setWordWrap(c.texto.contains(u'\n'));
    }
    return r.build();
}

// Millimetres per file unit, for units of 1/96 inch and of 1/76.8 inch. A unit of 1/76.8 inch is a
// unit of 1/96 inch divided by 0.8: 24 units make 6.35 mm with the first factor and 7.94 mm with
// the second.
constexpr double Pol96 = 25.4 / 96.0;
constexpr double Pol768 = 25.4 / 76.8;

} // namespace

// Reads fixed columns, not separated words: the kind in columns 1 and 2, the code in columns 4 to
// 7, then numbers of four characters. "SE NOME 0054 0130" gives the point (54, 130), which
// Posicionar turns into about 14.3 by 34.4 mm for that card.
PosicoesDasCarteiras PosicoesDasCarteiras::Ler(const QString &texto)
{
    // The codes accepted for each kind. An unknown kind looks up an empty list, so blank lines,
    // headings and short lines are passed over without an error.
    static const QHash<QString, QStringList> codigos{
        {u"SE"_s, {u"NOME"_s, u"MATR"_s, u"VALD"_s, u"CIND"_s, u"NASC"_s, u"NACI"_s, u"ESTC"_s, u"TSAN"_s, u"DINS"_s,
                   u"DEP1"_s, u"DEP2"_s, u"DEP3"_s, u"DEP4"_s}},
        {u"SB"_s, {u"NOME"_s, u"MATR"_s, u"ENDE"_s, u"INSC"_s, u"CIND"_s, u"NCPF"_s, u"NASC"_s, u"NACI"_s, u"ESTC"_s}},
        {u"DP"_s, {u"NOME"_s, u"MATR"_s}}};
    static const QStringList datas{u"NASC"_s, u"DINS"_s, u"INSC"_s};
    PosicoesDasCarteiras r;
    // Counts the ignored lines too, so the number in the error message is the one a text editor
    // shows.
    int numero = 0;
    for (const QString &linha : texto.split(u'\n')) {
        ++numero;
        const QString tipo = linha.left(2);
        const QString codigo = linha.mid(3, 4);
        if (!codigos.value(tipo).contains(codigo))
            continue;
        // `coluna` counts from 1, as the file's columns do. A line that ends too early yields an
        // empty text, which is refused like any other text that is not a number, and the whole
        // reading stops there.
        auto ler = [&](int coluna) {
            bool ok = false;
            const int v = linha.mid(coluna - 1, 4).trimmed().toInt(&ok);
            if (!ok)
                throw Error(u"PosicaoCarteira.Txt, linha %1: posição inválida \"%2\"."_s.arg(numero).arg(linha.mid(coluna - 1, 4)));
            return v;
        };
        // A date line must hold three pairs of x and y, for day, month and year in that order;
        // other lines hold one pair from column 9.
        QList<QPointF> pos;
        if (datas.contains(codigo))
            pos = {QPointF(ler(12), ler(17)), QPointF(ler(25), ler(30)), QPointF(ler(38), ler(43))};
        else
            pos = {QPointF(ler(9), ler(14))};
        // When a field is named twice, the later line wins.
        r.campos.insert(tipo + u'/' + codigo, pos);
    }
    return r;
}

// The positions are returned in file units, and the caller converts them because the factor
// depends on the side of the card. No value means that the file did not name the field.
std::optional<QList<QPointF>> PosicoesDasCarteiras::De(const QString &tipo, const QString &codigo) const
{
    const auto i = campos.constFind(tipo + u'/' + codigo);
    if (i == campos.constEnd())
        return std::nullopt;
    return *i;
}

namespace {

// Ler reads these columns by number, so a column added or moved here must be matched there. The
// text ends with the table name, and callers append only the WHERE part.
const QString Colunas = u"cdcli, matricula, decli, endcli, baicli, cepcli, fonecli, insc_rgcli, cnpj_cpfcli, nacionalidade, "
                        "naturalidade, estadocivil, tiposanguineo, filiacao, cnh, classificacao, placanac, placamun, "
                        "nasctocli, dtadmissao, dtaprovacao, dtvalidade, dependentes1, dependentes2, dependentes3, "
                        "dependentes4 FROM t_cli"_s;

// Takes the first row only; no row gives no member.
std::optional<SocioDaCarteira> Ler(QSqlQuery &q)
{
    if (!q.next())
        return std::nullopt;
    SocioDaCarteira s;
    s.cdcli = q.value(0).toInt();
    // The order follows columns 1 to 17 of the statement: textos[0] is matricula in column 1,
    // textos[16] is placamun in column 17. The dates start at 18 and the dependants at 22.
    QString *textos[] = {&s.matricula, &s.decli,         &s.endcli,   &s.baicli,        &s.cepcli,   &s.fonecli,
                         &s.rg,        &s.cpf,           &s.nacionalidade, &s.naturalidade, &s.estadoCivil,
                         &s.tipoSanguineo, &s.filiacao,  &s.cnh,      &s.classificacao, &s.placaNac, &s.placaMun};
    for (int i = 0; i < 17; ++i)
        *textos[i] = q.value(i + 1).toString().trimmed();
    s.nascimento = sql::lerMomento(q.value(18)).date();
    s.admissao = sql::lerMomento(q.value(19)).date();
    s.aprovacao = sql::lerMomento(q.value(20)).date();
    s.validade = sql::lerMomento(q.value(21)).date();
    for (int i = 0; i < 4; ++i)
        s.dependentes[i] = q.value(22 + i).toString().trimmed();
    return s;
}

} // namespace

// A blank number finds nobody and runs no query; otherwise it could match a member stored with an
// empty number. If several members share a number, the lowest cdcli is returned.
std::optional<SocioDaCarteira> CarteirasDoSocio::PelaMatricula(const QString &matricula)
{
    if (matricula.trimmed().isEmpty())
        return std::nullopt;
    QSqlQuery q = m_session.exec(u"SELECT "_s + Colunas + u" WHERE matricula = ? ORDER BY cdcli"_s, {matricula.trimmed()});
    return Ler(q);
}

std::optional<SocioDaCarteira> CarteirasDoSocio::PeloCodigo(int cdcli)
{
    QSqlQuery q = m_session.exec(u"SELECT "_s + Colunas + u" WHERE cdcli = ?"_s, {cdcli});
    return Ler(q);
}

// Compares with the validity in `s`, as it was read, and leaves `s` unchanged: a caller that goes
// on using it must read the member again or set the new date itself.
bool CarteirasDoSocio::GravarValidade(const SocioDaCarteira &s, const QString &matricula, const QDate &validade,
                                       const QDateTime &agora)
{
    if (!validade.isValid())
        throw Error(u"Informe uma validade válida."_s);
    // An unchanged validity counts as success without a write, so dataultalt and updatedat keep
    // their values.
    if (validade == s.validade)
        return true;
    // A number no member holds, left in the box, writes no one.
    return m_session.command(u"UPDATE t_cli SET dataultalt = ?, updatedat = ?, dtvalidade = ? "
                             "WHERE matricula = ? AND cdcli = ?"_s,
                             {sql::momento(agora), sql::momento(agora),
                              sql::momento(QDateTime(validade, QTime(0, 0))), matricula.trimmed(), s.cdcli})
        > 0;
}

// Letter paper, upright or on its side. The fields carry no code, since their places are fixed to
// match the form.
report::Document CarteirasDoSocio::Ficha(const SocioDaCarteira &s, bool retrato, const QString &fundo)
{
    report::PageSetup pagina = report::PageSetup::custom(retrato ? QSizeF(215.9, 279.4) : QSizeF(279.4, 215.9));
    pagina.setMargins(0, 10, 0, 10);
    QList<CampoFixo> campos{
        {{}, s.matricula, {21.7, 54.2}},       {{}, s.decli, {54.5, 54.0}, 10, 90},  {{}, s.endcli, {24.3, 61.1}, 10, 120},
        {{}, s.nacionalidade, {87.0, 68.3}},   {{}, s.naturalidade, {147.1, 67.5}},  {{}, s.baicli, {27.3, 68.5}},
        {{}, s.cepcli, {27.3, 74.9}},          {{}, s.cpf, {78.1, 74.1}},            {{}, s.rg, {145.0, 73.8}},
        {{}, s.fonecli, {31.5, 81.5}},         {{}, s.estadoCivil, {102.7, 81.2}},   {{}, s.tipoSanguineo, {172.5, 80.4}, 10, 20},
        {{}, s.filiacao, {30.7, 88.4}, 10, 150}, {{}, s.cnh, {50.8, 94.5}},          {{}, s.classificacao, {109.0, 94.5}},
        {{}, s.placaNac, {178.9, 93.9}, 10, 25}, {{}, s.placaMun, {40.5, 101.3}},
        {{}, s.aprovacao.isValid() ? s.aprovacao.toString(u"dd/MM/yyyy"_s) : QString(), {113.8, 128.1}}};
    const QPointF nasc[] = {{156.6, 60.1}, {165.6, 60.1}, {173.0, 60.1}};
    const QPointF adm[] = {{159.5, 101.3}, {180.2, 101.3}, {198.7, 101.3}};
    campos << Data({}, s.nascimento, nasc) << Data({}, s.admissao, adm);
    // Portrait puts the first three dependants on separate lines; landscape joins the filled ones
    // on a single line, leaving out the empty ones so that no stray commas appear.
    if (retrato) {
        const double topos[] = {108.0, 114.8, 122.0};
        for (int i = 0; i < 3; ++i)
            campos << CampoFixo{{}, s.dependentes[i], {45.5, topos[i]}, 10, 150};
    } else {
        QStringList todos;
        for (const QString &d : s.dependentes)
            if (!d.isEmpty())
                todos << d;
        campos << CampoFixo{{}, todos.join(u", "_s), {45.5, 108.0}, 10, 220};
    }
    report::Report r(pagina);
    r.info().title = u"Ficha do Sócio"_s;
    report::Band &b = r.addBand(report::BandKind::Title, u"ficha"_s, 152.7);
    // The picture is optional: if the path is empty, the file is missing or it cannot be loaded,
    // the sheet prints without it and no error is raised.
    QImage imagem;
    if (!fundo.isEmpty() && QFile::exists(fundo) && imagem.load(fundo))
        b.addImage(retrato ? QRectF(2.9, 2.4, 220, 160) : QRectF(2.1, 2.1, 220, 160), report::ImageMode::Stretch)
            .setImage(imagem);
    for (const CampoFixo &c : campos)
        if (!c.texto.isEmpty())
            b.addLabel({c.posicao.x(), c.posicao.y(), c.largura, 4.5}, c.texto).setFont(report::Arial(10));
    return r.build();
}

// Handles the Socio and Benemerito cards in their own branches and treats any other value as the
// Dependente card. `dependente` matters only for the front of that last one.
report::Document CarteirasDoSocio::Imprimir(const SocioDaCarteira &s, Carteira carteira, LadoDaCarteira lado,
                                            const PosicoesDasCarteiras &p, int dependente)
{
    const QString validade = s.validade.isValid() ? s.validade.toString(u"dd/MM/yyyy"_s) : QString();
    auto semMargens = [](QSizeF tamanho) {
        report::PageSetup pg = report::PageSetup::custom(tamanho);
        pg.setMargins(0, 0, 0, 0);
        return pg;
    };
    const report::PageSetup a4 = semMargens({210.0, 297.0});
    if (carteira == Carteira::Socio) {
        QList<CampoFixo> campos;
        if (lado == LadoDaCarteira::Frente) {
            campos = {{u"NOME"_s, s.decli, {14.3, 34.4}, 10, 80}, {u"MATR"_s, s.matricula, {24.6, 41.0}},
                      {u"VALD"_s, validade, {29.4, 48.9}}};
        } else {
            const QPointF nasc[] = {{53.7, 10.6}, {63.5, 10.6}, {73.6, 10.6}};
            const QPointF dins[] = {{58.7, 28.0}, {65.6, 28.0}, {73.3, 28.0}};
            // The marital status is cut to six characters to suit its narrow place: "CASADO(A)"
            // prints as "CASADO".
            campos = {{u"CIND"_s, s.rg, {9.8, 10.6}, 10, 40},
                      {u"NACI"_s, s.nacionalidade, {24.6, 19.6}, 10, 40},
                      {u"ESTC"_s, s.estadoCivil.left(6), {68.5, 19.6}, 10, 20},
                      {u"TSAN"_s, s.tipoSanguineo, {24.6, 27.3}, 10, 20}};
            campos << Data(u"NASC"_s, s.nascimento, nasc) << Data(u"DINS"_s, s.admissao, dins) << Dependentes(s);
        }
        Posicionar(campos, p, u"SE"_s, Pol96);
        return Layout(semMargens({210.1, 297.1}), campos);
    }
    if (carteira == Carteira::Benemerito) {
        QList<CampoFixo> campos;
        if (lado == LadoDaCarteira::Frente) {
            const QPointF insc[] = {{7.9, 54.9}, {16.9, 54.9}, {27.5, 54.9}};
            QString endereco = s.endcli;
            // An address over 40 characters is broken at the 40th, even inside a word: 55
            // characters give lines of 40 and 15. The two lines take 9 mm from 43.3, ending at
            // 52.3, above the admission date at 54.9.
            if (endereco.size() > 40)
                endereco = endereco.left(40) + u'\n' + endereco.mid(40);
            campos = {{u"NOME"_s, s.decli, {7.9, 31.1}, 10, 80}, {u"MATR"_s, s.matricula, {7.9, 37.4}},
                      {u"ENDE"_s, endereco, {7.9, 43.3}, 10, 80}};
            campos << Data(u"INSC"_s, s.admissao, insc);
            // This side converts with the larger unit, while the back uses 1/96 inch. Swapping the
            // factors would shift the fields that the file names.
            Posicionar(campos, p, u"SB"_s, Pol768);
            // The front is drawn at 80 %.
            for (CampoFixo &c : campos)
                c.pontos *= 0.8;
            return Layout(a4, campos);
        }
        const QPointF nasc[] = {{9.3, 16.7}, {20.1, 16.7}, {29.1, 16.7}};
        campos = {{u"CIND"_s, s.rg, {9.8, 4.8}, 10, 40},          {u"NCPF"_s, s.cpf, {9.5, 11.1}, 10, 40},
                  {u"NACI"_s, s.nacionalidade, {9.5, 24.3}, 10, 40}, {u"ESTC"_s, s.estadoCivil, {53.4, 24.3}, 10, 30},
                  {u"TSAN"_s, s.tipoSanguineo, {9.5, 32.0}, 10, 20}};
        campos << Data(u"NASC"_s, s.nascimento, nasc) << Dependentes(s);
        Posicionar(campos, p, u"SB"_s, Pol96);
        return Layout(a4, campos);
    }
    if (lado == LadoDaCarteira::Frente) {
        bool ok = false;
        // The number is converted so that it can be padded with zeros to six digits: "123" prints
        // as "000123", and a longer one prints in full. An empty or non-numeric registration is
        // refused.
        const qint64 numero = s.matricula.toLongLong(&ok);
        if (!ok)
            throw Error(u"A matrícula \"%1\" não é um número."_s.arg(s.matricula));
        report::PageSetup pg = report::PageSetup::a4();
        pg.setMargins(10, 10, 10, 10);
        // A dependant index outside 0 to 3 is brought to the nearest end, so 7 prints the fourth
        // dependant.
        const QList<CampoFixo> campos{
            {u"NOME"_s, s.dependentes[std::clamp(dependente, 0, 3)], {68.6, 22.5}, 10, 89.1},
            {u"MATR"_s, u"%1"_s.arg(numero, 6, 10, QChar(u'0')), {88.0, 29.5}},
            {u"VALD"_s, validade, {75.0, 39.5}}};
        return Layout(pg, campos);
    }
    // The dependant's back has places for a birth date and blood type that
    // the register does not keep for dependants: it prints blank.
    return Layout(semMargens({139.4, 130.2}), {});
}

} // namespace vx::registers
