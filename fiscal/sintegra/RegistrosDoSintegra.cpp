/*
 * Describes the fixed-width layout of each SINTEGRA record as a small text table and turns the
 * tables into RecordLayout objects. Each table is one string of tab-separated columns, one field a
 * line, which montar parses against the common record length. Registro keeps the six results for
 * the rest of the run and hands them out by type. The last column names the value a writer must
 * supply, or holds a constant after "="; so a source renamed here must change in the writer too.
 */
#include "fiscal/sintegra/RegistrosDoSintegra.h"

#include "core/util/Error.h"

namespace vx::sintegra {

using namespace Qt::StringLiterals;

namespace {

// Positions, width, kind, fill, cut rule and source of each field. Texts
// (A) are cut to their width unless marked "inteiro"; numbers (N) never are:
// a value that does not fit is an error of its row, so every line keeps its
// 126 characters. Fillers without a source are blanks (A) or zeros (N).
const char16_t Tipo10[] = u"1-2\t2\tA\t\t\t=10\n"
                          "3-16\t14\tN\t\t\tcnpj\n"
                          "17-30\t14\tA\t\t\tie\n"
                          "31-65\t35\tA\t\t\tnome\n"
                          "66-95\t30\tA\t\t\tmunicipio\n"
                          "96-97\t2\tA\t\tinteiro\tuf\n"
                          "98-107\t10\tN\t\t\tfax\n"
                          "108-115\t8\tAAAAMMDD\t\t\tinicio\n"
                          "116-123\t8\tAAAAMMDD\t\t\tfim\n"
                          "124-124\t1\tA\t\t\t=3\n"  // structure of the file: the current one
                          "125-125\t1\tA\t\t\t=3\n"  // nature of the operations: all of them
                          "126-126\t1\tA\t\t\t=1\n"; // purpose: normal file

// The widths must add up to 126 with no gap: 2 + 34 + 5 + 22 + 15 + 8 + 28 + 12 = 126. A change to
// one width moves the positions of all the fields after it.
const char16_t Tipo11[] = u"1-2\t2\tA\t\t\t=11\n"
                          "3-36\t34\tA\t\t\tlogradouro\n"
                          "37-41\t5\tN\t\t\tnumero\n"
                          "42-63\t22\tA\t\t\tcomplemento\n"
                          "64-78\t15\tA\t\t\tbairro\n"
                          "79-86\t8\tN\t\t\tcep\n"
                          "87-114\t28\tA\t\t\tcontato\n"
                          "115-126\t12\tN\t\t\ttelefone\n";

// State, series and registration are marked "inteiro", since a shortened one would be another
// value rather than a shorter text. The five amounts of 13 positions run from 57 to 121, and the
// rate closes at 125.
const char16_t Tipo50[] = u"1-2\t2\tA\t\t\t=50\n"
                          "3-16\t14\tN\t\t\tdocumento\n"
                          "17-30\t14\tA\t\tinteiro\tie\n"
                          "31-38\t8\tAAAAMMDD\t\t\tdata\n"
                          "39-40\t2\tA\t\tinteiro\tuf\n"
                          "41-42\t2\tN\t\t\tmodelo\n"
                          "43-45\t3\tA\t\tinteiro\tserie\n"
                          "46-51\t6\tN\t\t\tnumero\n"
                          "52-55\t4\tN\t\t\tcfop\n"
                          "56-56\t1\tA\t\t\temitente\n"
                          "57-69\t13\tN\t\t\ttotal\n"
                          "70-82\t13\tN\t\t\tbase\n"
                          "83-95\t13\tN\t\t\ticms\n"
                          "96-108\t13\tN\t\t\tisentas\n"
                          "109-121\t13\tN\t\t\toutras\n"
                          "122-125\t4\tN\t\t\taliquota\n"
                          "126-126\t1\tA\t\t\t=N\n"; // situation: normal

// The sources documento, modelo, serie, numero and cfop have the same widths as in Tipo50, so the
// two rows of one invoice can agree. The IPI field has no source and goes as twelve zeros.
const char16_t Tipo54[] = u"1-2\t2\tA\t\t\t=54\n"
                          "3-16\t14\tN\t\t\tdocumento\n"
                          "17-18\t2\tN\t\t\tmodelo\n"
                          "19-21\t3\tA\t\tinteiro\tserie\n"
                          "22-27\t6\tN\t\t\tnumero\n"
                          "28-31\t4\tN\t\t\tcfop\n"
                          "32-34\t3\tA\t\tinteiro\tcst\n"
                          "35-37\t3\tN\t\t\titem\n"
                          "38-51\t14\tN\t\t\tproduto\n"
                          "52-62\t11\tN\t\t\tquantidade\n"
                          "63-74\t12\tN\t\t\tvalor\n"
                          "75-86\t12\tN\t\t\tdesconto\n"
                          "87-98\t12\tN\t\t\tbase\n"
                          "99-110\t12\tN\t\t\tbasest\n"
                          "111-122\t12\tN\t\t\t\n" // IPI
                          "123-126\t4\tN\t\t\taliquota\n";

// Fields with an empty last column are fillers: the NCM goes as eight blanks, the rates and bases
// as zeros. The description is the one sourced text that may be cut, at 53 characters.
const char16_t Tipo75[] = u"1-2\t2\tA\t\t\t=75\n"
                          "3-10\t8\tAAAAMMDD\t\t\tinicio\n"
                          "11-18\t8\tAAAAMMDD\t\t\tfim\n"
                          "19-32\t14\tN\t\t\tproduto\n"
                          "33-40\t8\tA\t\t\t\n" // NCM
                          "41-93\t53\tA\t\t\tdescricao\n"
                          "94-99\t6\tA\t\tinteiro\tunidade\n"
                          "100-104\t5\tN\t\t\t\n" // IPI rate
                          "105-108\t4\tN\t\t\t\n" // ICMS rate
                          "109-113\t5\tN\t\t\t\n" // base reduction
                          "114-126\t13\tN\t\t\t\n"; // base of tax substitution

// Each count follows the two digits of its type, with 99 ahead of the overall total. The last
// character is the constant 1, so the file must hold one record 90 and no more.
const char16_t Tipo90[] = u"1-2\t2\tA\t\t\t=90\n"
                          "3-16\t14\tN\t\t\tcnpj\n"
                          "17-30\t14\tA\t\t\tie\n"
                          "31-32\t2\tA\t\t\t=50\n"
                          "33-40\t8\tN\t\t\ttotal50\n"
                          "41-42\t2\tA\t\t\t=54\n"
                          "43-50\t8\tN\t\t\ttotal54\n"
                          "51-52\t2\tA\t\t\t=75\n"
                          "53-60\t8\tN\t\t\ttotal75\n"
                          "61-62\t2\tA\t\t\t=99\n"
                          "63-70\t8\tN\t\t\ttotal\n"
                          "71-125\t55\tA\t\t\t\n"
                          "126-126\t1\tA\t\t\t=1\n"; // number of type-90 records

RecordLayout montar(int tipo, const char16_t *texto)
{
    return RecordLayout::parse(u"%1"_s.arg(tipo), QString::fromUtf16(texto), ComprimentoDoRegistro);
}

} // namespace

const RecordLayout &Registro(int tipo)
{
    // Built on the first call, all six together, whichever type was asked; C++ makes a second
    // thread that enters meanwhile wait. The references stay valid until the program ends, so
    // callers may keep them.
    static const RecordLayout r10 = montar(10, Tipo10);
    static const RecordLayout r11 = montar(11, Tipo11);
    static const RecordLayout r50 = montar(50, Tipo50);
    static const RecordLayout r54 = montar(54, Tipo54);
    static const RecordLayout r75 = montar(75, Tipo75);
    static const RecordLayout r90 = montar(90, Tipo90);
    switch (tipo) {
    case 10: return r10;
    case 11: return r11;
    case 50: return r50;
    case 54: return r54;
    case 75: return r75;
    case 90: return r90;
    default: throw Error(u"Registro do Sintegra desconhecido: %1."_s.arg(tipo));
    }
}

} // namespace vx::sintegra
