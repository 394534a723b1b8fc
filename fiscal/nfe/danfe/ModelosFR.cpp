/*
 * Maps template file names to the functions that build their layouts, and holds the helpers those
 * layouts share. The readers look a dataset up by name and turn a missing one into empty text,
 * zero or no rows, so a layout can ask without testing first. TPilha fills one band from the top
 * down: a new control follows the last one added, so calls must come in printing order.
 */
#include "fiscal/nfe/danfe/ModelosFR.h"

#include "fiscal/nfe/danfe/FormatacaoDANFe.h"

#include "core/report/Report.h"

namespace vx::nfe {

using namespace Qt::StringLiterals;

// Built on the first call and kept until the program ends, so the reference stays valid. Several
// names may share a builder, as both NFC-e sheets do.
const QList<TModeloFR> &ModelosFR()
{
    static const QList<TModeloFR> modelos{
        {u"DANFeNFCe5_00.fr3"_s, TTipoModeloFR::DANFE, &modelos::DANFCe},
        {u"DANFeNFCe.fr3"_s, TTipoModeloFR::DANFE, &modelos::DANFCe},
        {u"DANFe.fr3"_s, TTipoModeloFR::DANFE, &modelos::DANFeRetrato},
        {u"DANFePaisagem.fr3"_s, TTipoModeloFR::DANFE, &modelos::DANFePaisagem},
        {u"DANFeEvento.fr3"_s, TTipoModeloFR::Evento, &modelos::Evento},
        {u"DANFeNFCeEvento.fr3"_s, TTipoModeloFR::Evento, &modelos::Evento},
        {u"DANFeInutilizacao.fr3"_s, TTipoModeloFR::Inutilizacao, &modelos::Inutilizacao},
    };
    return modelos;
}

namespace modelos {

QString limpar(const QString &texto)
{
    QString t = texto;
    t.remove(u"<b>"_s, Qt::CaseInsensitive).remove(u"</b>"_s, Qt::CaseInsensitive);
    // The pair must go first: replacing lone \r before it would turn "a\r\nb" into two breaks.
    t.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    return t;
}

QString texto(const TVIVoNFeFRClass &dm, const char *dataset, const char *campo, int linha)
{
    const TDataSetFR *ds = dm.DataSet(QString::fromLatin1(dataset));
    return ds ? limpar(ds->Texto(QString::fromLatin1(campo), linha)) : QString();
}

double numero(const TVIVoNFeFRClass &dm, const char *dataset, const char *campo, int linha)
{
    const TDataSetFR *ds = dm.DataSet(QString::fromLatin1(dataset));
    return ds ? ds->Numero(QString::fromLatin1(campo), linha) : 0;
}

QString moeda(const TVIVoNFeFRClass &dm, const char *dataset, const char *campo, int linha)
{
    return FormatarMoeda(vx::Currency::fromDouble(numero(dm, dataset, campo, linha)));
}

int linhas(const TVIVoNFeFRClass &dm, const char *dataset)
{
    const TDataSetFR *ds = dm.DataSet(QString::fromLatin1(dataset));
    return ds ? ds->RecordCount() : 0;
}

QFont fonte(double pontos, bool negrito)
{
    QFont f(u"Arial"_s);
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

// The band must be able to grow, because the stacked lines start almost flat and get their height
// from their text.
TPilha::TPilha(vx::report::Band &banda, double largura, double x)
    : m_banda(banda), m_largura(largura), m_x(x)
{
    banda.setHeightMode(vx::report::HeightMode::Grow);
}

vx::report::Label &TPilha::linha(const QString &texto, const QFont &fonte, Qt::Alignment a, const QString &nome)
{
    // The 0 is the place of the first line alone; later ones are placed by setFollow.
    vx::report::Label &l = m_banda.addMemo({m_x, 0, m_largura, 0.1}, texto);
    l.setFont(fonte).setAlignment(a | Qt::AlignTop);
    if (!nome.isEmpty())
        l.setName(nome);
    if (m_ultimo)
        l.setFollow(m_ultimo);
    m_ultimo = &l;
    return l;
}

TPilha::TColunas TPilha::colunas(const QString &esquerda, const QString &direita, const QFont &fonte,
                                 double larguraDireita)
{
    const vx::report::Control *acima = m_ultimo;
    vx::report::Label &e = m_banda.addMemo({m_x, 0, m_largura - larguraDireita, 0.1}, esquerda);
    e.setFont(fonte);
    // With a width of 72 and 26 for the value, the caption covers 0 to 46 and the value starts at
    // 46.
    vx::report::Label &d = m_banda.addMemo({m_x + m_largura - larguraDireita, 0, larguraDireita, 0.1}, direita);
    d.setFont(fonte).setAlignment(Qt::AlignRight | Qt::AlignTop);
    if (acima) {
        e.setFollow(acima);
        d.setFollow(acima);
    }
    // The next line hangs from the caption, so it is the caption's height that moves it.
    m_ultimo = &e;
    return {e, d};
}

void TPilha::espaco(double mm)
{
    vx::report::Box &b = m_banda.addBox({m_x, 0, m_largura, mm});
    // An invisible box that serves as a spacer the next line can follow.
    b.setBorderMm(0);
    if (m_ultimo)
        b.setFollow(m_ultimo);
    m_ultimo = &b;
}

} // namespace modelos
} // namespace vx::nfe
