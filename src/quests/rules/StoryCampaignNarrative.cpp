/*
 * Holds the Turkish texts of the story campaign and finds the one that belongs to a story index.
 * Titles and Scenes have the same shape, a row per chapter and seven entries per row, so one
 * helper serves both: it splits the index into row and column and returns a view of the literal.
 * StoryCampaignRules::Get joins title and scene with the objective of the same index, which means
 * that the position of a text in its table is what ties it to a quest. The ending belongs to no
 * index and is kept outside the tables.
 */
#include "quests/rules/StoryCampaignNarrative.h"

namespace Galeborne::Quests {

// The place in a row decides which objective a title gets, because the Slots table in
// StoryCampaignRules.cpp uses the same order: sail a distance, reach a map, sink pirates, deal
// damage, sink elites, sink guards, and the pirate battle that closes the chapter. Swapping two
// titles here without swapping their scenes gives a quest the wrong heading. Index 16 shows the
// mapping: 16 / 7 is row 2 and 16 % 7 is column 2, so it is the third title of the third chapter,
// "Sis Nöbetçileri". A row given fewer than seven titles still compiles and ends in empty views.
const StoryCampaignNarrative::Table StoryCampaignNarrative::Titles = {{
    {{
        "Küllerin Ardından",
        "Enkazdaki Mektup",
        "Yağmacıların İzi",
        "Korkunun Bedeli",
        "Kara Mühürlü Yelkenler",
        "Satılmış Muhafızlar",
        "Küllerin İçinden Bir Bayrak",
    }},
    {{
        "Silinen Rota",
        "Sessiz İskele",
        "Çalınmış Erzak",
        "İkmal Hattına Darbe",
        "Konvoyun Gerçek Sahipleri",
        "Sahte Gümrük",
        "Aç Kalan Filo",
    }},
    {{
        "Sis Rotası",
        "Fenerin Susturulduğu Gece",
        "Sis Nöbetçileri",
        "Gizlenen Donanma",
        "Mühür Taşıyanlar",
        "Yanlış Bayrağın Altında",
        "Sisin İçinden Çıkan Gerçek",
    }},
    {{
        "Eski İttifakın Suları",
        "Cevapsız Çağrı",
        "Suçu Başkasına Yükleyenler",
        "Güvenin Bedeli",
        "İhanetin Koruyucuları",
        "Satın Alınmış Yeminler",
        "Yeniden Birlikte",
    }},
    {{
        "Düşmanın Ana Yolu",
        "Kapanan Geçit",
        "Kara Bayrağa İlk Darbe",
        "Demirden Duvar",
        "Meclisin Yumruğu",
        "Geçidin Zincirleri",
        "Yırtılan Kara Bayrak",
    }},
    {{
        "Yardım Bekleyen Kıyılar",
        "Ablukanın Eşiğinde",
        "Açlık Ablukası",
        "Duvarlara Değil, Filoya",
        "Kuşatmanın Çekirdeği",
        "Teslim Emri",
        "Limanlar Düşmeyecek",
    }},
    {{
        "Fırtınaya Doğru",
        "Son Güvenli İşaret",
        "Toplanan Yelkenler",
        "Fırtınadan Ağır Darbe",
        "Emir Bekleyenler",
        "Kapanan Çember",
        "Fırtınayı Yarmak",
    }},
    {{
        "Yasaklanan Rota",
        "Dravokların Kapısı",
        "Dış Çember",
        "Sarsılan Hükümranlık",
        "Kara Mührün Muhafızları",
        "Son Emir Defteri",
        "Kapıları Açan Borda",
    }},
    {{
        "Son Seferin Rotası",
        "Kara Mührün Son Adresi",
        "Dağılmayan Gölge",
        "Dravokların Çöküşü",
        "Mührün Son Kılıçları",
        "Korkuyla Tutulan Düzen",
        "Denizler Kimsenin Tahtı Değildir",
    }},
}};

// Neighbouring literals without a comma between them form one scene, so a piece that is continued
// ends in a space and the comma marks the end of the scene. A comma left out between two scenes
// would merge them, shift the rest of the row by one and leave its last entry empty, without an
// error from the compiler. Get appends the map, the amount and the target below the scene, so a
// scene needs no figures but has to suit the objective of its column. The last scene of each of
// the first eight chapters leads into the next chapter, which makes the order of the rows part of
// the story.
const StoryCampaignNarrative::Table StoryCampaignNarrative::Scenes = {{
    {{
        "Limanın Dravok Meclisinin emriyle yakıldı. Kaptan Rauf, saldırganların dönebileceğini söylüyor. Hayatta "
        "kalanlar için güvenli bir çıkış rotası bul.",
        "Enkazdan çıkan kara mühürlü mektubu okuyabilen tek kişi liman kâtibi Mara. Onun sığındığı kıyıya ulaş.",
        "Mara, mektuptaki işareti yağmacıların yelkenlerinde de gördü. Çalınan erzakı taşıyan korsan hattını dağıt.",
        "Kurtulanlar hâlâ denize açılmaya korkuyor. Saldırganların bu sularda rahatça dolaşamayacağını göster.",
        "Yağmacıları yöneten seçkin gemilerin hepsi aynı kara mührü taşıyor. Saldırının arkasındaki örgütün silahlı "
        "gücünü zayıflat.",
        "Limanı koruması gereken muhafızların saldırganlara geçit verdiği anlaşıldı. Kaçış yolunu tutan iş "
        "birlikçileri temizle.",
        "Son ablukayı kır ve kurtulanlara dönebilecekleri bir kıyı bırak. Mara, saldırı emrinde kayıp bir konvoyun "
        "adını buldu.",
    }},
    {{
        "Emirde adı geçen konvoyun rotası liman defterlerinden kazınmış. Mara, mürekkebin altındaki izi okudu. Silinen "
        "rotayı baştan sona izle.",
        "Konvoyun son uğradığı iskeleden haftalardır ses çıkmıyor. Kaptan Rauf orada bir tanık kaldığına inanıyor. O "
        "kıyıya ulaş.",
        "İskelenin bekçisi, konvoyun tahılını korsanların paylaştığını anlattı. Aç limanların ekmeğini taşıyan "
        "gemileri batır.",
        "Çalınan erzak satılmıyor, açıkta bekleyen bir filoya taşınıyor. İkmal hattını taşıyamayacağı kadar ağır bir "
        "ateşe tut.",
        "Mara yük senetlerinde yine kara mührü buldu: konvoy baştan beri Meclis için yüklenmiş. Ona eşlik eden seçkin "
        "gemileri durdur.",
        "Meclisin muhafızları gümrük bayrağı çekip geçen her geminin ambarını boşaltıyor. Bu sahte gümrüğü sulara göm.",
        "Erzaksız kalan filo son bir yağmaya hazırlanıyor. Onları dağıt; Kaptan Rauf, kaçanların kuzeydeki sise "
        "sığınacağını söylüyor.",
    }},
    {{
        "Kaçan gemiler, haritaların boş bıraktığı bir sisin içinde kayboldu. Kaptan Rauf iskandili hazırlattı. Sisin "
        "içinden geçen bir rota çıkar.",
        "Bu sulara yol gösteren fener bir gecede söndü, fenerciden de haber yok. Mara onun defterini istiyor. Fenerin "
        "kıyısına ulaş.",
        "Fenercinin son satırı, siste nöbet tutan korsanları anlatıyor. Yaklaşan her yelkeni Meclise bildiriyorlar. "
        "Nöbetçileri sustur.",
        "Sis aralanınca demirde bekleyen koca bir donanma göründü. Henüz savaşa hazır değiller. Toparlanmalarına "
        "fırsat vermeden ateş aç.",
        "Meclisin emirleri limanlara seçkin gemilerle, mühürlü sandıklarda gidiyor. Mara o sandıkları okumalı. Mühür "
        "taşıyanların yolunu kes.",
        "Sandıklardan özgür limanların bayrakları çıktı. Muhafızlar bu bayraklarla baskın yapıp suçu dostlarımıza "
        "atıyor. Onları batır.",
        "Sisin son filosunu dağıt ve kanıtları açık denize çıkar. Mara'ya göre bu baskınların tek amacı vardı: eski "
        "ittifakı parçalamak.",
    }},
    {{
        "Bir zamanlar bu sularda beş liman aynı bayrakla seyrederdi. Kaptan Rauf o günleri unutmadı. Eski ittifakın "
        "devriye yolunu dolaş.",
        "Mara'nın müttefiklere yazdığı mektupların hiçbirine cevap gelmedi. Kanıtları elden götürmek gerek. Komşu "
        "limanın sularına ulaş.",
        "Limanlar baskınlar için birbirini suçluyor, korsanlar ise bayrak değiştirip yağmayı sürdürüyor. Gerçek "
        "suçluları batır.",
        "Liman reisleri kâğıda değil, baruta inanıyor. Onların kıyısını kendi kıyın gibi savun ve düşmana ne kadar "
        "ağır vurabildiğini göster.",
        "Reislerden biri ittifakı Meclise satmış, şimdi de seçkin gemilerin ardında kaçıyor. Hainin çevresindeki "
        "kalkanı kır.",
        "Mara, hainin defterinde altınla satın alınan muhafızların adlarını buldu. Yeminini satanları bu sulardan "
        "temizle.",
        "Limanlar yıllar sonra yeniden yan yana yelken açıyor. Önlerini kesen korsanları dağıt; sıradaki hedef "
        "Meclisin ana deniz yolu.",
    }},
    {{
        "Meclisin altını da barutu da tek bir yoldan akıyor. İttifak, saldırmadan önce o yolu tanımak istiyor. "
        "Düşmanın ana yolunu keşfet.",
        "Meclis geldiğini öğrendi ve geçidi kapatmaya başladı. Kaptan Rauf fazla vakit kalmadığını söylüyor. Zincirler "
        "gerilmeden geçide ulaş.",
        "Kara bayrak bu sularda bugüne dek hiç yenilmedi. Bütün ittifak seni izliyor. Öncü korsan filosuna ilk darbeyi "
        "indir.",
        "Düşman gemileri borda bordaya dizilip yolu bir duvar gibi kapattı. Kaptan Rauf'un öğüdü kısa: duvar çatlayana "
        "kadar ateşi kesme.",
        "Meclis, gediği kapatmak için en güvendiği seçkin filoyu gönderdi. Mara'ya göre arkalarında yedek yok. Bu "
        "yumruğu kır.",
        "Geçidin zincirlerini tutan muhafızlar, ittifakın gemilerini dışarıda bekletiyor. Onları batır ve yolu "
        "dostlarına aç.",
        "Ana yolu tutan son filoyu dağıt ve kara bayrağı indir. Mara'dan kötü haber var: Meclis, öcünü savunmasız "
        "limanlardan alacak.",
    }},
    {{
        "Ufukta art arda imdat ateşleri yanıyor. Meclis kıyıdaki limanları kuşatmış. Kıyı boyunca seyret ve ablukanın "
        "sınırlarını öğren.",
        "En büyük limanın ambarlarında birkaç günlük un kaldı. Mara, içeridekilerin yardım geldiğini görmesini "
        "istiyor. Ablukanın eşiğine ulaş.",
        "Korsanlar limana yaklaşan her balıkçı teknesini batırıyor; şehri açlıkla teslim alacaklar. Erzak yolunu "
        "kesenleri temizle.",
        "Kuşatma topları gece gündüz surları dövüyor. Kaptan Rauf ateşi üstümüze çekmeyi öneriyor. Filoya öyle vur ki "
        "surları unutsunlar.",
        "Ablukayı ayakta tutan, ortada demirli seçkin gemiler; bütün işaretler onlardan çıkıyor. Kuşatmanın "
        "çekirdeğini dağıt.",
        "Muhafızlar limanlara kara mühürlü bir teslim emri getirdi. Mara emri herkesin önünde yırttı. Cevabımızı "
        "toplarınla ilet.",
        "Son ablukayı yar ve limanlara soluk aldır. Esirler, Meclisin kalan bütün gücünü fırtına kuşağında topladığını "
        "anlatıyor.",
    }},
    {{
        "Meclis, kimsenin peşinden gelemeyeceğine güvenip fırtınanın ardına çekildi. Kaptan Rauf camadan vurdurdu. "
        "Dalgaların arasında bir yol bul.",
        "Eski haritalarda fırtınadan önceki son şamandıra işaretli; ötesini kimse çizmemiş. İttifak orada toplanacak. "
        "İşarete ulaş.",
        "Meclisin çağrısını duyan her korsan, af ve altın umuduyla buraya koşuyor. Tek bir donanma olmalarını bekleme; "
        "yelkenleri dağıt.",
        "Rüzgâr düşmanın hattını bozdu, gemileri birbirine yardım edemiyor. Bu fırsat bir daha gelmez. Onlara "
        "fırtınadan daha ağır vur.",
        "Mara mühürlü emirlerin şifresini çözdü: seçkin gemiler saldırmak için son işareti bekliyor. O işaret gelmeden "
        "hepsini batır.",
        "Muhafızlar fırtınayı siper edip ittifakın arkasına dolandı. Kaptan Rauf'un gemisi de içeride kaldı. Çember "
        "kapanmadan onu kır.",
        "Fırtınanın gözünde bekleyen filoyu yar. Bulutların ardında, Dravokların yüz yıldır herkese yasakladığı sular "
        "başlıyor.",
    }},
    {{
        "Bu rotayı çizen her haritacıyı Meclis zindana attı. Mara boş bir parşömen açtı ve bekliyor. Yasaklanan suları "
        "baştan başa dolaş.",
        "İki kara kayalığın arasında Dravokların kapısı yükseliyor. Kaptan Rauf kardeşini orada yitirmişti. Bu kez "
        "kapıya sen ulaş.",
        "Meclis, kapının önüne paralı korsanlardan bir çember dizdi. Altın için dövüşen, sonuna kadar dayanmaz. Dış "
        "çemberi dağıt.",
        "Dravoklar kendi sularında ilk kez top sesi duyuyor. Onlara boyun eğen kaptanlar da dinliyor. "
        "Hükümranlıklarını temelinden sars.",
        "Kara mührü koruyan seçkin gemiler denize indi. Limanını yakan filo da aralarında. Yıllardır bekleyen bu "
        "hesabı kapat.",
        "Muhafızlar, Meclisin bütün suçlarını yazan emir defterini kaçırıyor. Mara o defteri limanlara okumak istiyor. "
        "Kaçışı durdur.",
        "Kapıyı tutan son filoya bütün bordanla yüklen. Defterin son sayfası, kara mührün basıldığı yeri gösteriyor.",
    }},
    {{
        "Bütün özgür limanların yelkenleri ardında. Kaptan Rauf dümeni sana bırakıp pruvaya geçti. Son seferin "
        "rotasını çiz.",
        "Enkazda bulduğun mektup da öbür bütün emirler de aynı adadan yola çıkmış. Mara artık emin. Kara mührün son "
        "adresine ulaş.",
        "Meclis çökerken bile korsanları onun adıyla yağmaya devam ediyor. Geride yeni bir gölge bırakma; kalan "
        "sürüleri dağıt.",
        "Dravoklar ellerindeki her gemiyi denize sürdü. Kaçacak suları kalmadı. Donanmaları bir daha toparlanamayana "
        "kadar ateş et.",
        "Mühre yemin etmiş son seçkin kaptanlar teslim çağrısını geri çevirdi. Kaptan Rauf şapkasını çıkardı. Son "
        "kılıçları da kır.",
        "Mara defteri okuyunca tayfaların çoğu silah bıraktı. Kalanları yerinde tutan, yalnızca muhafızların korkusu. "
        "O korkuya son ver.",
        "Son filoyu kır. Kara mühürlü emirlerin limanların kaderini belirlediği döneme son ver. Özgür limanların "
        "geleceği bu sefere bağlı.",
    }},
}};

// A single text, because it has no chapter or slot: the last quest, index 62, has its own scene at
// the end of Scenes, and the index after it lies outside both tables. Title and Scene therefore
// cannot return it, and it has to be read by name. Get does not touch it either, so no objective
// sentence is appended. The pieces join into one paragraph, with the space at the end of each
// piece separating the words.
const std::string_view StoryCampaignNarrative::Ending =
    "Kara Mühür kırıldı. Mara, enkazda bulduğun mektubu son kez masaya bırakır. Bir limanın sonunu haber veren o "
    "mektup, şimdi özgür limanların direnişinin ilk kaydıdır. Kaptan Rauf hangi limana döneceğini sorar. Artık uğruna "
    "savaştığın bütün kıyılarda tanınan bir bayrağın vardır. Denizler sakinleşmedi; fakat hiçbir mühür bütün "
    "kaptanların kaderini tek başına belirleyemeyecek.";

namespace {

// Shared by Title and Scene, so that a title and a scene asked for with the same index come from
// the same row and column. The tables run through a chapter before they go on to the next: indices
// 0 to 6 are the first row, 7 to 13 the second, and 62 is the last column of the last row, as 62 /
// 7 = 8 and 62 % 7 = 6. The view that comes back points into a string literal, so it stays valid
// for the whole run and the caller has nothing to free or copy.
std::string_view Entry(const StoryCampaignNarrative::Table& table, int index) {
    // The conversion makes a negative index a huge unsigned number. Its row is then far beyond the
    // table, so it ends in the same exception as an index that is too large, with no separate test
    // for the sign.
    const auto position = static_cast<size_t>(index);
    // Taken from the row type instead of being written as 7, so the split follows the table if its
    // shape changes. StoryCampaignRules::QuestsPerChapter is a separate constant and has to be
    // changed together with it.
    const size_t questsPerChapter = table.front().size();
    // The checked access turns a wrong index into std::out_of_range: index 63 asks for row 9,
    // while the last row is 8. The column needs no such help, since a remainder is below the row
    // length by definition. Get tests the index before it comes here, so this matters to other
    // callers.
    return table.at(position / questsPerChapter).at(position % questsPerChapter);
}

}

// Throws std::out_of_range outside 0 to 62. The text is the bare title, with neither the chapter's
// name nor the quest's number in it.
std::string_view StoryCampaignNarrative::Title(int index) {
    return Entry(Titles, index);
}

// Returns the story part of a description and has the same range as Title. Get copies the view
// into a std::string before it appends the objective, as the literal behind the view cannot be
// extended.
std::string_view StoryCampaignNarrative::Scene(int index) {
    return Entry(Scenes, index);
}

}
